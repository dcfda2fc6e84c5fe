/*
 * Starts another program of the system from the program folder, or from a file the operator
 * locates, and shows an information box otherwise. The four request builders only return data.
 * LaunchProgram checks the folder, builds the dialog with LocateRequest, and starts the first
 * chosen file. When the dialog is cancelled, it composes the two message texts into messageText
 * through ShowKeyedMessage.
 */
#include "LaunchProgram.h"

#include "Dialogs.h"
#include "MessageText.h"
#include "ProcessStart.h"
#include "ProgramFolder.h"

#include <QFileInfo>

namespace {
const QString kExeExtension = QStringLiteral(".exe");
const QString kExeTypes = QStringLiteral("可执行文件(*.exe)|*.exe");
// The confirm button of the list manager's own open dialog.
const QString kListManagerOkLabel = QStringLiteral("选定");

// The desktop's own dialog (major version above 5) takes the native filter and the request's
// confirm label, and proposes the file name only when the request asks. The classic dialog always
// gets the classic filter and the name. For example, PlayerStartsListManager on version 6 filters
// for executables, proposes no name and keeps the dialog's own button.
FileDialogRequest LocateRequest(const LaunchRequest& launch, QWidget* owner, int systemMajorVersion)
{
    FileDialogRequest request;
    request.title = launch.dialogTitle;
    request.defaultExtension = kExeExtension;
    request.owner = owner;
    request.native = systemMajorVersion > 5;
    // The name the program file has on this system, so that the dialog can open it at once
    // where it lies.
    const QString programName = ExecutableFileName(launch.programFile);
    if (request.native) {
        request.filter = launch.nativeFilter;
        if (launch.nativeProposesName)
            request.fileName = programName;
        request.okButtonLabel = launch.nativeOkLabel;
    } else {
        request.filter = launch.classicFilter;
        request.fileName = programName;
    }
    return request;
}
} // namespace

// The list manager's requests give the desktop's dialog no filter, propose the name and confirm
// with "选定".
LaunchRequest ListManagerStartsPlayer()
{
    return {.programFile = QStringLiteral("Brenvik.exe"),
            .dialogTitle = QStringLiteral("指定VeskorLumarra播放软件"),
            .classicFilter = QStringLiteral("VeskorLumarra播放软件(*.exe)|*.exe"),
            .nativeFilter = {},
            .nativeProposesName = true,
            .nativeOkLabel = kListManagerOkLabel,
            .messageKey1 = QStringLiteral("B17"),
            .messageKey2 = QStringLiteral("B171"),
            .captionKey = kGeneralCaptionKey};
}

LaunchRequest ListManagerStartsDbTool()
{
    return {.programFile = QStringLiteral("Quarsel.exe"),
            .dialogTitle = QStringLiteral("指定数据压缩软件"),
            .classicFilter = QStringLiteral("数据压缩软件(*.exe)|*.exe"),
            .nativeFilter = {},
            .nativeProposesName = true,
            .nativeOkLabel = kListManagerOkLabel,
            .messageKey1 = QStringLiteral("B12"),
            .messageKey2 = QStringLiteral("B121"),
            .captionKey = kGeneralCaptionKey};
}

// The player's requests filter for executables in the desktop's dialog, propose no name and keep
// its own confirm button; only this one uses caption A240 rather than the general caption.
LaunchRequest PlayerStartsListManager()
{
    return {.programFile = QStringLiteral("Tollander.exe"),
            .dialogTitle = QStringLiteral("指定播放列表管理软件"),
            .classicFilter = QStringLiteral("播放列表管理软件(*.exe)|*.exe"),
            .nativeFilter = kExeTypes,
            .nativeProposesName = false,
            .nativeOkLabel = {},
            .messageKey1 = QStringLiteral("A6"),
            .messageKey2 = QStringLiteral("A61"),
            .captionKey = QStringLiteral("A240")};
}

LaunchRequest PlayerStartsDbTool()
{
    return {.programFile = QStringLiteral("Quarsel.exe"),
            .dialogTitle = QStringLiteral("指定数据压缩软件"),
            .classicFilter = QStringLiteral("数据压缩软件(*.exe)|*.exe"),
            .nativeFilter = kExeTypes,
            .nativeProposesName = false,
            .nativeOkLabel = {},
            .messageKey1 = QStringLiteral("A7"),
            .messageKey2 = QStringLiteral("A71"),
            .captionKey = kGeneralCaptionKey};
}

void LaunchProgram(const LaunchRequest& request, uint8_t languageIndex, QString& messageText,
                   QWidget* owner, int systemMajorVersion)
{
    // programFile is stored in its design form with ".exe" and turned by ExecutableFileName into
    // the name the file has on this system before the folder is checked.
    const QString path = ProgramFolderPath(ExecutableFileName(request.programFile));
    if (QFileInfo(path).isFile()) {
        StartProgram(path);
        return;
    }
    const auto chosen = dialogs().openFile(LocateRequest(request, owner, systemMajorVersion));
    // A cancelled dialog and an empty selection both fall through to the message.
    if (chosen && !chosen->isEmpty()) {
        StartProgram(chosen->first());
        return;
    }
    KeyedMessage message;
    message.keys = {request.messageKey1, request.messageKey2};
    message.captionKey = request.captionKey;
    // A cancelled launch is an information box rather than KeyedMessage's default error box; the
    // joint stays the default empty line.
    message.icon = MessageIcon::Information;
    ShowKeyedMessage(message, languageIndex, messageText, owner);
}
