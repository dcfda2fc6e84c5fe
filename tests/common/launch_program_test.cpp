// Starting another program of the system: from the program folder, from the file the operator
// locates when it is missing, or a message when the operator cancels.
#include "LanguageText.h"
#include "LaunchProgram.h"
#include "MessageText.h"
#include "ScratchProgramFolder.h"
#include "ScriptedDialogs.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

class LaunchProgramTest : public ::testing::Test {
protected:
    LaunchProgramTest() { folder.copyDeliveredLanguageFiles(); }

    ScratchProgramFolder folder;
    ScopedScriptedDialogs dialogs;
    QString messageText; // the main window's FMessageText
};

TEST_F(LaunchProgramTest, ProgramInTheFolderIsStartedWithoutArguments)
{
    folder.writeStubProgram("Brenvik");
    // The stub in the program folder is started with no arguments, and no dialog or message
    // appears.
    LaunchProgram(ListManagerStartsPlayer(), 0, messageText, nullptr, 6);
    EXPECT_EQ(StubArguments(folder.path("Brenvik")), QStringList());
    EXPECT_TRUE(dialogs.nothingShown());
}

TEST_F(LaunchProgramTest, MissingProgramIsLocatedEachTimeAndTheChoiceStarted)
{
    folder.writeStubProgram("elsewhere/Brenvik");
    dialogs.answerOpenFile({folder.path("elsewhere/Brenvik")});
    // With no program in the folder, the located file is started instead. Passing 6 gives the
    // native dialog.
    LaunchProgram(ListManagerStartsPlayer(), 0, messageText, nullptr, 6);
    EXPECT_EQ(StubArguments(folder.path("elsewhere/Brenvik")), QStringList());

    // The newer systems' own dialog: title, file name proposed, no file types.
    ASSERT_EQ(dialogs.openFileRequests().size(), 1u);
    const FileDialogRequest& native = dialogs.openFileRequests()[0];
    EXPECT_TRUE(native.native);
    EXPECT_EQ(native.title, "指定VeskorLumarra播放软件");
    // The proposed file name is the program's own name on this system.
    EXPECT_EQ(native.fileName, "Brenvik") << "the name of the program here";
    EXPECT_EQ(native.defaultExtension, ".exe");
    EXPECT_EQ(native.filter, "");
    EXPECT_EQ(native.owner, nullptr);
    EXPECT_EQ(native.okButtonLabel, "选定");

    // The choice is not remembered; an older system gets the classic dialog with its filter.
    dialogs.cancelNextOpenFile();
    LaunchProgram(ListManagerStartsDbTool(), 0, messageText, nullptr, 5);
    ASSERT_EQ(dialogs.openFileRequests().size(), 2u);
    const FileDialogRequest& classic = dialogs.openFileRequests()[1];
    EXPECT_FALSE(classic.native);
    EXPECT_EQ(classic.title, "指定数据压缩软件");
    EXPECT_EQ(classic.fileName, "Quarsel");
    // Passing 5 gives the classic dialog, with a filter naming the program.
    EXPECT_EQ(classic.filter, "数据压缩软件(*.exe)|*.exe");
}

TEST_F(LaunchProgramTest, CancelledDialogShowsTheCommandsTwoMessages)
{
    struct Case {
        LaunchRequest request;
        uint8_t language;
        const char* key1;
        const char* key2;
        const char* captionKey;
    };
    // Each command has its own pair of message keys and its caption. Only the player starting the
    // list manager uses A240; the rest use A245.
    const Case cases[] = {
        {ListManagerStartsPlayer(), 0, "B17", "B171", "A245"},
        {ListManagerStartsDbTool(), 1, "B12", "B121", "A245"},
        {PlayerStartsListManager(), 0, "A6", "A61", "A240"},
        {PlayerStartsDbTool(), 1, "A7", "A71", "A245"},
    };
    for (const Case& c : cases) {
        // The requests are cleared before each case, so lastMessage is this case's message.
        dialogs.clear();
        dialogs.cancelNextOpenFile();
        LaunchProgram(c.request, c.language, messageText, nullptr, 6);
        const MessageBoxRequest& shown = dialogs.lastMessage();
        const QString expected =
            GetMessageText(c.key1, c.language) + "\n\n" + GetMessageText(c.key2, c.language);
        EXPECT_EQ(shown.text, expected) << c.key1;
        EXPECT_EQ(messageText, expected);
        // A text that starts with kMessageReadError would mean a key is missing from the copied
        // language file.
        EXPECT_NE(shown.text.indexOf(kMessageReadError), 0) << c.key1 << " missing in the file";
        EXPECT_EQ(shown.caption, GetMessageText(c.captionKey, c.language));
        EXPECT_EQ(shown.icon, MessageIcon::Information);
        EXPECT_EQ(shown.buttons, MessageButtons::Ok);
        EXPECT_TRUE(shown.topmost);
    }
}

TEST_F(LaunchProgramTest, PlayerDialogsAreOwnedAndOfferExecutableFiles)
{
    QWidget mainWindow;
    // Two cancellations are queued, one for each call below.
    dialogs.cancelNextOpenFile().cancelNextOpenFile();
    LaunchProgram(PlayerStartsListManager(), 0, messageText, &mainWindow, 6);
    LaunchProgram(PlayerStartsListManager(), 0, messageText, &mainWindow, 5);

    ASSERT_EQ(dialogs.openFileRequests().size(), 2u);
    const FileDialogRequest& native = dialogs.openFileRequests()[0];
    EXPECT_EQ(native.title, "指定播放列表管理软件");
    EXPECT_EQ(native.filter, "可执行文件(*.exe)|*.exe");
    // The player's native dialog filters executables and proposes no file name. Its classic dialog
    // proposes Tollander.
    EXPECT_EQ(native.fileName, "");
    EXPECT_EQ(native.owner, &mainWindow);
    EXPECT_EQ(native.okButtonLabel, "") << "the player's dialog keeps its own";
    const FileDialogRequest& classic = dialogs.openFileRequests()[1];
    EXPECT_EQ(classic.filter, "播放列表管理软件(*.exe)|*.exe");
    EXPECT_EQ(classic.fileName, "Tollander");
    // The message after the cancelled dialog is also owned by the player's window.
    EXPECT_EQ(dialogs.lastMessage().owner, &mainWindow);
}

} // namespace
