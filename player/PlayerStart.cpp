#include "PlayerStart.h"

#include "Dialogs.h"

#include <QCoreApplication>

bool RefuseSecondStart(const QString& simplifiedTitle, const QString& traditionalTitle,
                       const QString& key)
{
    const struct {
        QString title;
        QString text;
    } searches[] = {{simplifiedTitle, kAlreadyRunningSimplified},
                    {traditionalTitle, kAlreadyRunningTraditional}};
    for (const auto& search : searches) {
        const TopLevelWindow running = FindWindowByTitle(search.title, key);
        if (!running)
            continue;
        ShowMessageBox(search.text, kAlreadyRunningCaption, MessageIcon::Information,
                       MessageButtons::Ok, true, nullptr);
        BringWindowToTop(running);
        return true;
    }
    return false;
}

void ShowExceptionBox(const QString& message)
{
    ShowMessageBox(message, QCoreApplication::applicationName(), MessageIcon::Error);
}
