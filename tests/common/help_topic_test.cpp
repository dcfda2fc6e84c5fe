// Help: the delivered help.chm with its topics, and the list manager's help command that
// starts the viewer, lets the operator locate a missing help file, and reports failures.
#include "HelpTopic.h"
#include "MessageText.h"
#include "ScratchProgramFolder.h"
#include "ScriptedDialogs.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(DeliveredHelp, HoldsTheTopicsBothProgramsOpen)
{
    QFile help(QStringLiteral(TEST_PROGRAM_DIR "/help.chm"));
    // This reads the help file shipped with the program, not a scratch copy. "ITSF" is the
    // signature a CHM file begins with.
    ASSERT_TRUE(help.open(QIODevice::ReadOnly));
    const QByteArray bytes = help.readAll();
    EXPECT_TRUE(bytes.startsWith("ITSF"));
    for (const char* topic : {"/filename.htm", "/firstrun.htm", "/index.htm"})
        EXPECT_TRUE(bytes.contains(topic)) << topic;
}

class HelpCommandTest : public ::testing::Test {
protected:
    HelpCommandTest()
    {
        folder.copyDeliveredLanguageFiles();
        // The stub viewer records its arguments; tests put its folder on the path or leave it off.
        folder.writeStubProgram("bin/xchm");
    }

    QString viewer() const { return folder.path("bin/xchm"); }

    ScratchProgramFolder folder;
    ScopedScriptedDialogs dialogs;
    QString messageText;
};

TEST_F(HelpCommandTest, HelpFileOfTheProgramFolderOpensAtTheTopic)
{
    ScopedPath path(folder.path("bin"), ScopedPath::Only);
    folder.writeFile("help.chm", "ITSF");
    ShowHelpLocatingFile(kListManagerHelpTopic, 0, messageText, 6);
    // The viewer gets one argument: "file:" with the help path, then "#xchm:/" and the topic page.
    EXPECT_EQ(StubArguments(viewer()),
              QStringList{"file:" + folder.path("help.chm") + "#xchm:/filename.htm"});
    EXPECT_TRUE(dialogs.nothingShown());
}

TEST_F(HelpCommandTest, MissingHelpFileIsLocatedAndNotRemembered)
{
    ScopedPath path(folder.path("bin"), ScopedPath::Only);
    folder.writeFile("docs/help.chm", "ITSF");
    dialogs.answerOpenFile({folder.path("docs/help.chm")})
        .answerOpenFile({folder.path("docs/help.chm")});

    ShowHelpLocatingFile(kListManagerHelpTopic, 0, messageText, 6);
    EXPECT_EQ(StubArguments(viewer()),
              QStringList{"file:" + folder.path("docs/help.chm") + "#xchm:/filename.htm"});
    // Passing 5 instead of 6 gives the classic dialog, which has a filter, instead of the native
    // one.
    ShowHelpLocatingFile(kListManagerHelpTopic, 0, messageText, 5);

    ASSERT_EQ(dialogs.openFileRequests().size(), 2u);
    const FileDialogRequest& native = dialogs.openFileRequests()[0];
    EXPECT_TRUE(native.native);
    EXPECT_EQ(native.title, "指定帮助文档");
    EXPECT_EQ(native.fileName, "help.chm");
    EXPECT_EQ(native.defaultExtension, ".chm");
    EXPECT_EQ(native.filter, "");
    EXPECT_EQ(native.okButtonLabel, "选定");
    const FileDialogRequest& classic = dialogs.openFileRequests()[1];
    EXPECT_FALSE(classic.native);
    EXPECT_EQ(classic.filter, "帮助文档(*.chm)|*.chm");
    EXPECT_EQ(classic.title, "指定帮助文档");
}

TEST_F(HelpCommandTest, CancelledDialogAndViewerThatDoesNotStartAreReported)
{
    dialogs.cancelNextOpenFile();
    // No help.chm is in the folder yet, so the dialog opens. Its cancellation shows B14 in
    // language 1, topmost and without an owner.
    ShowHelpLocatingFile(kListManagerHelpTopic, 1, messageText, 6);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.lastMessage().text, GetMessageText("B14", 1));
    EXPECT_EQ(dialogs.lastMessage().caption, GetMessageText("A245", 1));
    EXPECT_EQ(dialogs.lastMessage().icon, MessageIcon::Error);
    EXPECT_TRUE(dialogs.lastMessage().topmost);
    EXPECT_EQ(dialogs.lastMessage().owner, nullptr);

    // No viewer on the path.
    ScopedPath path(folder.path("empty"), ScopedPath::Only);
    folder.writeFile("help.chm", "ITSF");
    ShowHelpLocatingFile(kListManagerHelpTopic, 0, messageText, 6);
    // When the viewer cannot be found, the two messages are joined by a blank line. The same text
    // is also left in messageText.
    EXPECT_EQ(dialogs.lastMessage().text,
              GetMessageText("B3", 0) + "\n\n" + GetMessageText("B31", 0));
    EXPECT_EQ(messageText, dialogs.lastMessage().text);
    EXPECT_EQ(dialogs.lastMessage().caption, GetMessageText("A245", 0));
    EXPECT_EQ(dialogs.lastMessage().icon, MessageIcon::Error);
}

} // namespace
