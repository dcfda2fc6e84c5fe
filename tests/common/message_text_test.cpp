// Message texts and the message boxes composed from them.
#include "MessageText.h"
#include "ScratchProgramFolder.h"
#include "ScriptedDialogs.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Each test gets its own scratch program folder holding two language files, and scripted dialogs
// that record every message box instead of showing it.
class MessageTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Language 0 has the caption key A245, the texts B6, B61 and B62, and B7 with an empty
        // value; language 1 has only A245 and B6, so B61 is missing there.
        folder.writeLanguageFile(0, "[MESSAGE]\nA245=系统提示\nB6=第一段\nB61=第二段\nB62=第三段\n"
                                    "B7=\n");
        folder.writeLanguageFile(1, "[MESSAGE]\nA245=系統提示\nB6=第一段（繁）\n");
    }

    ScratchProgramFolder folder;
    ScopedScriptedDialogs dialogs;
    // Receives the text that ShowKeyedMessage puts together, so the test can compare it with the
    // text the box showed.
    QString messageText; // the main window's FMessageText
};

TEST_F(MessageTextTest, EveryMissingKeyReadsTheSameDefault)
{
    EXPECT_EQ(GetMessageText("B6", 0), "第一段");
    EXPECT_EQ(GetMessageText("B6", 1), "第一段（繁）");
    EXPECT_EQ(GetMessageText("B7", 0), ""); // present and empty
    // B61 exists only in language 0's file, so under language 1 it reads the same default as a key
    // absent from both files or a language with no file at all.
    EXPECT_EQ(GetMessageText("B61", 1), kMessageReadError);
    EXPECT_EQ(GetMessageText("B99", 0), kMessageReadError);
    EXPECT_EQ(GetMessageText("B6", 2), kMessageReadError);
    EXPECT_EQ(kMessageReadError, QStringLiteral("读取信息内容出现错误！"));
}

TEST_F(MessageTextTest, BoxJoinsItsTextsInOrderUnderTheCaptionKey)
{
    KeyedMessage message;
    message.keys = {"B6", "B61", "B62"};
    message.icon = MessageIcon::Question;
    message.buttons = MessageButtons::YesNoCancel;
    // The next box is scripted to answer Cancel; ShowKeyedMessage must return that answer to its
    // caller.
    dialogs.answerMessage(MessageAnswer::Cancel);

    EXPECT_EQ(ShowKeyedMessage(message, 0, messageText), MessageAnswer::Cancel);

    const MessageBoxRequest& shown = dialogs.lastMessage();
    // The default joint is a blank line: three texts get two "\n\n" separators, with none before
    // the first text or after the last.
    EXPECT_EQ(shown.text, "第一段\n\n第二段\n\n第三段");
    EXPECT_EQ(messageText, shown.text);
    EXPECT_EQ(shown.caption, "系统提示");
    EXPECT_EQ(shown.icon, MessageIcon::Question);
    EXPECT_EQ(shown.buttons, MessageButtons::YesNoCancel);
    // With nothing set, the box is topmost and has no owner.
    EXPECT_TRUE(shown.topmost);
    EXPECT_EQ(shown.owner, nullptr);
}

TEST_F(MessageTextTest, TwoMissingKeysShowTheDefaultTwiceAroundTheirJoint)
{
    KeyedMessage message;
    message.keys = {"B4", "B41"};
    message.joint = "\n";
    ShowKeyedMessage(message, 0, messageText);
    // Each missing key adds its own copy of the default, joined by the given "\n"; the caption key
    // A245 still reads normally.
    EXPECT_EQ(dialogs.lastMessage().text, kMessageReadError + "\n" + kMessageReadError);
    EXPECT_EQ(dialogs.lastMessage().caption, "系统提示");
}

TEST_F(MessageTextTest, LanguageOtherThanZeroAndOneShowsOnlyDefaults)
{
    KeyedMessage message;
    message.keys = {"B6"};
    // Language 255 has no file, so the caption reads the default just as the text does.
    ShowKeyedMessage(message, 255, messageText);
    EXPECT_EQ(dialogs.lastMessage().text, kMessageReadError);
    EXPECT_EQ(dialogs.lastMessage().caption, kMessageReadError);
}

TEST_F(MessageTextTest, FixedCaptionOwnerAndTraditionalTexts)
{
    QWidget owner;
    KeyedMessage message;
    message.keys = {"B6"};
    // With the caption key cleared, the fixed caption is shown as it is rather than looked up.
    message.captionKey.clear();
    message.fixedCaption = "创建播放列表";
    message.icon = MessageIcon::Information;
    message.topmost = false;
    ShowKeyedMessage(message, 1, messageText, &owner);

    const MessageBoxRequest& shown = dialogs.lastMessage();
    EXPECT_EQ(shown.text, "第一段（繁）");
    EXPECT_EQ(shown.caption, "创建播放列表");
    EXPECT_EQ(shown.owner, &owner);
    EXPECT_FALSE(shown.topmost);
}

} // namespace
