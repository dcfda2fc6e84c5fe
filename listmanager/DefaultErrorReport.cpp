/*
 * Runs a handler's steps and shows the text of any std::exception they throw, read as UTF-8, in an
 * error box with one Ok button under the application's title.
 */
#include "DefaultErrorReport.h"

#include "Dialogs.h"

#include <QCoreApplication>
#include <exception>

void ReportingErrors(const std::function<void()>& steps)
{
    try {
        // Only std::exception and types derived from it are caught; any other thrown type passes
        // on to the caller.
        steps();
    } catch (const std::exception& error) {
        ShowDefaultErrorReport(QString::fromUtf8(error.what()));
    }
}

void ShowDefaultErrorReport(const QString& text)
{
    ShowMessageBox(text, QCoreApplication::applicationName(), MessageIcon::Error,
                   MessageButtons::Ok, false);
}
