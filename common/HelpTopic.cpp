/*
 * Shows a topic of help.chm, and lets the operator locate the file when it is not in the program
 * folder. ShowHelpLocatingFile checks the folder first, then falls back to an open dialog built by
 * LocateHelpRequest, and passes the resulting file to ShowHelpTopic. Each failure is reported
 * through ShowKeyedMessage, which also fills the caller's messageText and uses KeyedMessage's
 * default caption key and error icon.
 */
#include "HelpTopic.h"

#include "Dialogs.h"
#include "HelpViewer.h"
#include "MessageText.h"
#include "ProgramFolder.h"

#include <QFileInfo>

bool ShowHelpTopic(const QString& helpFile, const QString& topic)
{
    return StartHelpViewer(helpFile, topic);
}

namespace {
const QString kHelpFileName = QStringLiteral("help.chm");
const QString kLocateTitle = QStringLiteral("指定帮助文档");

// The dialog that locates the help file: the desktop's own dialog on newer systems (no file
// types, confirmed with "选定"), the classic one with its filter on older ones.
FileDialogRequest LocateHelpRequest(int systemMajorVersion)
{
    FileDialogRequest request;
    request.title = kLocateTitle;
    request.defaultExtension = QStringLiteral(".chm");
    request.fileName = kHelpFileName;
    // A major version above 5 selects the desktop's own dialog with the "选定" button, for example
    // version 6; version 5 or lower gets the classic dialog with the .chm filter instead.
    request.native = systemMajorVersion > 5;
    if (request.native)
        request.okButtonLabel = QStringLiteral("选定");
    else
        request.filter = QStringLiteral("帮助文档(*.chm)|*.chm");
    return request;
}
} // namespace

void ShowHelpLocatingFile(const QString& topic, uint8_t languageIndex, QString& messageText,
                          int systemMajorVersion)
{
    QString helpFile = ProgramFolderPath(kHelpFileName);
    if (!QFileInfo(helpFile).isFile()) {
        const auto chosen = dialogs().openFile(LocateHelpRequest(systemMajorVersion));
        // A cancelled dialog (no value) and an empty selection both count as no choice; when
        // several files come back, only the first is used.
        if (!chosen || chosen->isEmpty()) {
            KeyedMessage message;
            message.keys = {QStringLiteral("B14")};
            ShowKeyedMessage(message, languageIndex, messageText);
            return;
        }
        helpFile = chosen->first();
    }
    // Reached with either the program-folder file or the located one; a viewer that cannot be
    // started gives two texts joined by the default empty line.
    if (!ShowHelpTopic(helpFile, topic)) {
        KeyedMessage message;
        message.keys = {QStringLiteral("B3"), QStringLiteral("B31")};
        ShowKeyedMessage(message, languageIndex, messageText);
    }
}
