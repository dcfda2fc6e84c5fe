/*
 * Keeps one player running per user. ClaimPlayerStart first tries to take the single-instance
 * place; only when another process holds it does RefuseSecondStart look for that player's window
 * by its simplified, then its traditional, title, warn in that title's script and raise the
 * window.
 */
#include "PlayerStart.h"

#include "Dialogs.h"

#include <QCoreApplication>

bool RefuseSecondStart(const QString& simplifiedTitle, const QString& traditionalTitle,
                       const QString& key)
{
    // Pairs each title with the warning in its own script.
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

bool ClaimPlayerStart(SingleInstance& instance, const QString& simplifiedTitle,
                      const QString& traditionalTitle)
{
    instance.setTitleSource([simplifiedTitle] { return simplifiedTitle; });
    if (instance.listen())
        return true;
    // listen() failed with no other holder, so this start runs without the rule.
    if (!instance.heldElsewhere()) {
        qWarning("A second start cannot be refused: %s", qPrintable(instance.errorString()));
        return true;
    }
    if (!RefuseSecondStart(simplifiedTitle, traditionalTitle, instance.key())) {
        // Its window carries neither title: a player all the same.
        ShowMessageBox(kAlreadyRunningSimplified, kAlreadyRunningCaption, MessageIcon::Information,
                       MessageButtons::Ok, true, nullptr);
        // With no window found by title, the instance's server name picks the window to raise.
        BringWindowToTop(TopLevelWindow{instance.serverName()});
    }
    return false;
}

void ShowExceptionBox(const QString& message)
{
    ShowMessageBox(message, QCoreApplication::applicationName(), MessageIcon::Error);
}
