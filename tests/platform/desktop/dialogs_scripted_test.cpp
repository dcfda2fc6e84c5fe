// The scripted dialog service that the form tests use: it records every request in order,
// answers from its queues, falls back to sensible answers, and reports misuse.
#include "ScriptedDialogs.h"

#include <QWidget>
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

// Each ScopedScriptedDialogs installs itself as the service that dialogs() returns and, when it
// ends, puts back the service it found. An inner scope therefore hands control back to the outer
// scripted object, not to the service that was there first.
TEST(ScriptedDialogs, InstalledForItsScopeOnly)
{
    DialogService* before = &dialogs();
    {
        ScopedScriptedDialogs scripted;
        EXPECT_EQ(&dialogs(), &scripted);
        {
            ScopedScriptedDialogs inner;
            EXPECT_EQ(&dialogs(), &inner);
        }
        EXPECT_EQ(&dialogs(), &scripted);
    }
    EXPECT_EQ(&dialogs(), before);
}

TEST(ScriptedDialogs, RecordsEveryFieldOfAMessageBox)
{
    ScopedScriptedDialogs scripted;
    QWidget owner;
    // One answer is queued and the one box consumes it, so allAnswersUsed holds at the end, and
    // noUnscripted holds because the box had a scripted answer.
    scripted.answerMessage(MessageAnswer::No);

    // The full overload is used so that every field differs from the shorthand's defaults: default
    // button index 2, not topmost, and an owner. Each field is then read back from the recorded
    // request.
    EXPECT_EQ(ShowMessageBox("要备份吗？", "创建播放列表", MessageIcon::Question,
                             MessageButtons::YesNoCancel, false, &owner, 2),
              MessageAnswer::No);

    ASSERT_EQ(scripted.messages().size(), 1u);
    const MessageBoxRequest& box = scripted.lastMessage();
    EXPECT_EQ(box.text, "要备份吗？");
    EXPECT_EQ(box.caption, "创建播放列表");
    EXPECT_EQ(box.icon, MessageIcon::Question);
    EXPECT_EQ(box.buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(box.defaultButton, 2);
    EXPECT_FALSE(box.topmost);
    EXPECT_EQ(box.owner, &owner);
    EXPECT_TRUE(scripted.allAnswersUsed());
    EXPECT_TRUE(scripted.noUnscripted());
}

TEST(ScriptedDialogs, ShorthandIsTopmostWithoutOwnerByDefault)
{
    ScopedScriptedDialogs scripted;
    // Called with only text, caption and icon, the shorthand is recorded as a topmost Ok box with
    // no owner and default button 0.
    ShowMessageBox("t", "c", MessageIcon::Error);
    EXPECT_TRUE(scripted.lastMessage().topmost);
    EXPECT_EQ(scripted.lastMessage().owner, nullptr);
    EXPECT_EQ(scripted.lastMessage().buttons, MessageButtons::Ok);
    EXPECT_EQ(scripted.lastMessage().defaultButton, 0);
}

TEST(ScriptedDialogs, AnswersInScriptedOrderThenFirstButton)
{
    ScopedScriptedDialogs scripted;
    // answerMessage returns the scripted object, so answers can be chained. They are consumed
    // first in, first out: Cancel goes to the first box and No to the second.
    scripted.answerMessage(MessageAnswer::Cancel).answerMessage(MessageAnswer::No);

    EXPECT_EQ(ShowMessageBox("1", "c", MessageIcon::Warning, MessageButtons::OkCancel),
              MessageAnswer::Cancel);
    EXPECT_EQ(ShowMessageBox("2", "c", MessageIcon::Question, MessageButtons::YesNo),
              MessageAnswer::No);
    // Nothing scripted any more: the first button of each kind of box.
    EXPECT_EQ(ShowMessageBox("3", "c", MessageIcon::Question, MessageButtons::YesNoCancel),
              MessageAnswer::Yes);
    // With the queue empty, the OkCancel box gets Ok and the YesNoCancel box gets Yes. Both boxes
    // are counted in unscripted(), which makes its size 2 and makes noUnscripted fail.
    EXPECT_EQ(ShowMessageBox("4", "c", MessageIcon::Warning, MessageButtons::OkCancel),
              MessageAnswer::Ok);

    // messageTexts lists the text of every box in the order shown, whether or not it had a
    // scripted answer.
    EXPECT_EQ(scripted.messageTexts(), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(scripted.unscripted().size(), 2);
    EXPECT_FALSE(scripted.noUnscripted());
}

TEST(ScriptedDialogs, DialogsDefaultToCancelled)
{
    ScopedScriptedDialogs scripted;
    FileDialogRequest request;
    // With nothing queued, the file, folder, font and colour dialogs all report cancellation,
    // while the input box gives back its proposed text "1". All six calls are still counted by
    // shownCount.
    EXPECT_FALSE(dialogs().openFile(request));
    EXPECT_FALSE(dialogs().saveFile(request));
    EXPECT_FALSE(dialogs().chooseFolder("t", "/tmp", nullptr));
    EXPECT_FALSE(dialogs().chooseFont(QFont(), nullptr));
    EXPECT_FALSE(dialogs().chooseColor(Qt::black, nullptr));
    EXPECT_EQ(dialogs().inputBox({"重复次数", "请输入", "1"}), "1");
    EXPECT_EQ(scripted.shownCount(), 6);
}

TEST(ScriptedDialogs, RecordsAndAnswersEveryKindInOrder)
{
    ScopedScriptedDialogs scripted;
    QWidget owner;
    // Answers are queued per kind of dialog. cancelNextOpenFile and cancelNextInput queue a
    // cancellation at that place in their own queue, so the second open-file call fails and the
    // second input call returns its proposed "1".
    scripted.answerOpenFile({"/x/a.mp3", "/x/b.mp3"})
        .cancelNextOpenFile()
        .answerSaveFile("/x/list.mdb")
        .answerFolder("/media")
        .answerFont(QFont("Sans", 20))
        .answerColor(Qt::red)
        .answerInput("5")
        .cancelNextInput();

    // Every field is given a non-default value so that the copy recorded by the service can be
    // compared with the request field by field below.
    FileDialogRequest open;
    open.title = "请选择多媒体文件";
    open.defaultExtension = ".mp3";
    open.fileName = "a.mp3";
    open.filter = "音频|*.mp3";
    open.filterIndex = 2;
    open.initialDir = "/x";
    open.okButtonLabel = "选定";
    open.native = true;
    // This must be true, because answering two paths to a request without multiple selection is
    // reported as misuse (see the last block of MisuseFailsTheTest).
    open.multiSelect = true;
    open.owner = &owner;

    EXPECT_EQ(dialogs().openFile(open), QStringList({"/x/a.mp3", "/x/b.mp3"}));
    EXPECT_FALSE(dialogs().openFile(open));
    EXPECT_EQ(dialogs().saveFile({}), "/x/list.mdb");
    EXPECT_EQ(dialogs().chooseFolder("选择文件夹", "/home", &owner), "/media");
    // The initial Serif 9 is ignored: the result is the scripted font, read through ->, with its
    // point size of 20.
    EXPECT_EQ(dialogs().chooseFont(QFont("Serif", 9), &owner)->pointSize(), 20);
    EXPECT_EQ(dialogs().chooseColor(Qt::black, nullptr), QColor(Qt::red));
    EXPECT_EQ(dialogs().inputBox({"重复次数", "请输入媒体的重复播放次数(1~10)", "1"}), "5");
    EXPECT_EQ(dialogs().inputBox({"重复次数", "again", "1"}), "1");

    using K = DialogKind;
    // order() keeps one DialogKind per call across all kinds, in call order, and includes the
    // cancelled calls.
    EXPECT_EQ(scripted.order(), std::vector<K>({K::OpenFile, K::OpenFile, K::SaveFile, K::Folder,
                                                K::Font, K::Color, K::Input, K::Input}));
    // The recorded requests hold what the caller passed, not what was answered.
    const FileDialogRequest& seen = scripted.openFileRequests().front();
    EXPECT_EQ(seen.title, open.title);
    EXPECT_EQ(seen.defaultExtension, open.defaultExtension);
    EXPECT_EQ(seen.fileName, open.fileName);
    EXPECT_EQ(seen.filter, open.filter);
    EXPECT_EQ(seen.filterIndex, 2);
    EXPECT_EQ(seen.initialDir, open.initialDir);
    EXPECT_EQ(seen.okButtonLabel, open.okButtonLabel);
    EXPECT_TRUE(seen.native);
    EXPECT_TRUE(seen.multiSelect);
    EXPECT_EQ(seen.owner, &owner);
    EXPECT_EQ(scripted.folderRequests().front().title, "选择文件夹");
    EXPECT_EQ(scripted.folderRequests().front().initialDir, "/home");
    EXPECT_EQ(scripted.fontRequests().front().initial.family(), "Serif");
    EXPECT_EQ(scripted.colorRequests().front().initial, QColor(Qt::black));
    EXPECT_EQ(scripted.inputRequests().front().prompt, "请输入媒体的重复播放次数(1~10)");
    EXPECT_EQ(scripted.inputRequests().front().proposed, "1");
    EXPECT_TRUE(scripted.allAnswersUsed());
    EXPECT_TRUE(scripted.noUnscripted());
}

TEST(ScriptedDialogs, AssertionsReportWhatWasShown)
{
    ScopedScriptedDialogs scripted;
    // nothingShown, allAnswersUsed and noUnscripted return results that convert to bool and carry
    // a message. When they fail, the message names what was shown or what is left over.
    EXPECT_TRUE(scripted.nothingShown());
    scripted.answerMessage(MessageAnswer::Ok).answerOpenFile({"/a"});
    ShowMessageBox("文件不存在", "出错", MessageIcon::Error);

    const auto shown = scripted.nothingShown();
    EXPECT_FALSE(shown);
    EXPECT_THAT(shown.message(), ::testing::HasSubstr("文件不存在"));
    const auto used = scripted.allAnswersUsed();
    EXPECT_FALSE(used);
    // The open-file answer was never consumed, so one answer is reported as left. The message
    // answer was used and does not count.
    EXPECT_THAT(used.message(), ::testing::HasSubstr("1 scripted answer"));

    // clear drops both the recorded requests and the unused answers, so both checks pass again.
    scripted.clear();
    EXPECT_TRUE(scripted.nothingShown());
    EXPECT_TRUE(scripted.allAnswersUsed());
}

TEST(ScriptedDialogs, MisuseFailsTheTest)
{
    // EXPECT_NONFATAL_FAILURE passes only if its block raises a non-fatal gtest failure whose text
    // contains the given substring. Each block installs its own ScopedScriptedDialogs, so the
    // failure happens while that object is in place.
    EXPECT_NONFATAL_FAILURE(
        {
            ScopedScriptedDialogs scripted;
            scripted.answerMessage(MessageAnswer::Yes);
            ShowMessageBox("t", "c", MessageIcon::Information, MessageButtons::OkCancel);
        },
        "not a button of the box OkCancel");
    // After strict(), a box without a scripted answer is a failure. The message quotes the caption
    // in brackets, followed by the text.
    EXPECT_NONFATAL_FAILURE(
        {
            ScopedScriptedDialogs scripted;
            scripted.strict();
            ShowMessageBox("unexpected", "c", MessageIcon::Error);
        },
        "without a scripted answer: message [c] unexpected");
    EXPECT_NONFATAL_FAILURE(
        {
            ScopedScriptedDialogs scripted;
            scripted.lastMessage();
        },
        "no message box was shown");
    // A default FileDialogRequest has multiSelect false, so two scripted paths cannot be returned
    // for it.
    EXPECT_NONFATAL_FAILURE(
        {
            ScopedScriptedDialogs scripted;
            scripted.answerOpenFile({"/a", "/b"});
            dialogs().openFile({});
        },
        "without multiple selection");
}

// Outside any scope SystemMajorVersion reports 6. ScopedSystemMajorVersion overrides it for its
// lifetime and restores the earlier value when it is destroyed.
TEST(ScriptedDialogs, ScopedSystemMajorVersionRestores)
{
    EXPECT_EQ(SystemMajorVersion(), 6);
    {
        ScopedSystemMajorVersion classic(5);
        EXPECT_EQ(SystemMajorVersion(), 5);
    }
    EXPECT_EQ(SystemMajorVersion(), 6);
}
