#pragma once
// Starting another program of the system from the program folder, with no arguments. When
// the program file is missing the operator locates it in an open dialog (the choice is not
// remembered); a cancelled dialog ends in an information box of two message texts. The
// started program is not watched.
#include <QString>
#include <cstdint>

class QWidget;

struct LaunchRequest {
    QString programFile; // as the designs name it, "Brenvik.exe"; the executable is "Brenvik"
    QString dialogTitle;
    QString classicFilter;          // filter of the classic dialog, "text|*.exe"
    QString nativeFilter;           // file types of the desktop's own dialog; empty: none
    bool nativeProposesName = true; // the desktop's own dialog proposes the file name too
    QString nativeOkLabel;          // its confirm button; empty: the dialog's own
    QString messageKey1;            // shown, joined by an empty line, when the dialog is cancelled
    QString messageKey2;
    QString captionKey;
};

// The four launch commands of the two programs.
LaunchRequest ListManagerStartsPlayer(); // list manager: "启动定时播放软件"
LaunchRequest ListManagerStartsDbTool(); // list manager: "数据压缩"
LaunchRequest PlayerStartsListManager(); // player: "播放列表管理"
LaunchRequest PlayerStartsDbTool();      // player: "播放列表压缩"

// Runs the command. messageText is the main window's FMessageText; owner is the main window
// in the player and none in the list manager. systemMajorVersion above 5 selects the
// desktop's own dialog.
void LaunchProgram(const LaunchRequest& request, uint8_t languageIndex, QString& messageText,
                   QWidget* owner, int systemMajorVersion);
