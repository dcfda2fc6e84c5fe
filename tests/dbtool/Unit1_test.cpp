// Quarsel's main window through its handlers, keys and menu, with scripted dialogs and a
// recorded program start in place of the maintenance command (one that ends at once), and a
// real command that runs until the test lets it end.
#include "ScriptedDialogs.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace quarsel;

namespace {

// The error text shown when the mdb value is empty or blank.
const QString kNoAccess = "软件检查到您的电脑尚未安装Access，因此本软件无法使用。";

// One recorded call to the start service: the program and its arguments.
struct Start {
    QString program;
    QStringList arguments;
};

class QuarselWindowTest : public ::testing::Test {
protected:
    // The read service returns the fixture's current mdb at each call, so a test can change it
    // after the window is built. The start service records the call and reports the outcome at
    // once, before it returns.
    TForm1Services services()
    {
        return {[this] { return mdb; },
                [this](const QString& program, const QStringList& arguments, CommandDone done) {
                    starts.push_back({program, arguments});
                    // The first field of the outcome follows startSucceeds, which lets a test make
                    // the start fail.
                    done(CommandOutcome{startSucceeds, true, 0, {}});
                }};
    }

    // Shows the window and makes it the active one, so that its keys reach its actions.
    void showActive(TForm1& form)
    {
        form.show();
        form.activateWindow();
        // Key clicks reach the form's actions only while it is the active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // Every box these tests expect has only an Ok button and no owner.
    void expectMessage(const MessageBoxRequest& box, const QString& text, const QString& caption,
                       MessageIcon icon = MessageIcon::Information)
    {
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.caption, caption);
        EXPECT_EQ(box.icon, icon);
        EXPECT_EQ(box.buttons, MessageButtons::Ok);
        EXPECT_EQ(box.owner, nullptr);
    }

    ScopedScriptedDialogs dialogs;
    // Quoted because the path has a blank; the tests expect the program to be started without the
    // quotes.
    QString mdb = "\"/opt/play tools/dbcompact\"";
    bool startSucceeds = true;
    std::vector<Start> starts;
};

TEST_F(QuarselWindowTest, WithoutTheValueTheCommandsStayUnavailable)
{
    // With an empty value, constructing the form shows exactly one error box.
    mdb.clear();
    TForm1 form(services());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    expectMessage(dialogs.lastMessage(), kNoAccess, "出错提示");

    for (QPushButton* b : {form.Button1, form.Button2, form.Button3})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    for (QAction* a :
         {form.N5, form.N6, form.ACCESS20001, form.Action1, form.Action2, form.Action3})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    // Support, About and Exit do not need the command, so they stay enabled.
    for (QAction* a : {form.N2, form.N3, form.X1})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();

    // A value that turns up later changes nothing for this run.
    mdb = "/opt/dbcompact";
    showActive(form);
    for (QPushButton* b : {form.Button1, form.Button2, form.Button3})
        QTest::mouseClick(b, Qt::LeftButton);
    for (QAction* a : {form.N5, form.N6, form.ACCESS20001})
        a->trigger();
    for (Qt::Key key : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3})
        QTest::keyClick(&form, key);
    EXPECT_EQ(dialogs.shownCount(), 1) << dialogs.log().join('\n').toStdString();
    EXPECT_TRUE(starts.empty());
}

// F1, F2 and F3 run compact-and-repair, compact-to-a-copy and convert; only the last two also ask
// for a target file.
TEST_F(QuarselWindowTest, EachCommandAsksForTheFilesAndStartsTheCommandWithThem)
{
    struct Case {
        Qt::Key key;
        bool withTarget;
        QString switchText, done, doneCaption;
    };
    const Case cases[] = {
        {Qt::Key_F1, false, "/compact", "数据库压缩修复完成", "操作完成"},
        {Qt::Key_F2, true, "/compact", "压缩备份数据库完成", "备份完成"},
        {Qt::Key_F3, true, "/convert", "转换数据库格式完成", "转换完成"},
    };
    const QString source = "/srv/my data/play list.mdb";
    const QString target = "/srv/备份 目录/play 2024.mdb";
    TForm1 form(services());
    EXPECT_TRUE(dialogs.nothingShown());
    showActive(form);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.done.toStdString());
        // Both records are cleared for each case, so the counts below refer to that case alone.
        dialogs.clear();
        starts.clear();
        dialogs.answerOpenFile({source});
        if (c.withTarget)
            dialogs.answerSaveFile(target);

        QTest::keyClick(&form, c.key);

        ASSERT_EQ(dialogs.openFileRequests().size(), 1u);
        const FileDialogRequest& open = dialogs.openFileRequests()[0];
        EXPECT_EQ(open.title, "选择数据库");
        // The filter lists description and pattern pairs, separated by '|'.
        EXPECT_EQ(open.filter, "Access数据库(*.mdb;*.mda)|*.mdb;*.mda|所有文件(*.*)|*.*");
        ASSERT_EQ(dialogs.saveFileRequests().size(), c.withTarget ? 1u : 0u);
        if (c.withTarget) {
            const FileDialogRequest& save = dialogs.saveFileRequests()[0];
            EXPECT_EQ(save.title, "数据库另存为");
            EXPECT_EQ(save.defaultExtension, ".mdb");
            EXPECT_EQ(save.filter, "所有文件(*.*)|*.*");
        }
        ASSERT_EQ(starts.size(), 1u);
        // The quotes around the registered program are gone. The arguments are the source, then
        // the switch, then the target if there is one.
        EXPECT_EQ(starts[0].program, "/opt/play tools/dbcompact");
        QStringList expected{source, c.switchText};
        if (c.withTarget)
            expected << target;
        EXPECT_EQ(starts[0].arguments, expected);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        expectMessage(dialogs.lastMessage(), c.done, c.doneCaption);
        // Each scripted answer was used, so no dialog was left unasked.
        EXPECT_TRUE(dialogs.allAnswersUsed());
    }
}

TEST_F(QuarselWindowTest, ButtonsAndMenuItemsRunTheSameCommands)
{
    TForm1 form(services());
    const std::pair<QPushButton*, QAction*> pairs[] = {
        {form.Button1, form.N5}, {form.Button2, form.N6}, {form.Button3, form.ACCESS20001}};
    for (auto [button, item] : pairs) {
        dialogs.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        item->trigger();
        // Unscripted open dialogs are cancelled: each way in shows its command's cancel text.
        ASSERT_EQ(dialogs.messages().size(), 2u);
        EXPECT_EQ(dialogs.messages()[0].text, dialogs.messages()[1].text);
    }
    EXPECT_TRUE(starts.empty());
}

TEST_F(QuarselWindowTest, CancellingEitherDialogStartsNothing)
{
    struct Case {
        // A pointer to the handler, so one table can cover all three commands.
        void (TForm1::*handler)();
        bool cancelTarget;
        QString text, caption;
    };
    const Case cases[] = {
        {&TForm1::Button1Click, false, "压缩修复数据库被取消", "取消操作"},
        {&TForm1::Button2Click, false, "压缩备份数据库被取消", "取消备份"},
        {&TForm1::Button2Click, true, "压缩备份数据库被取消", "取消备份"},
        {&TForm1::Button3Click, false, "转换数据库格式被取消", "取消转换"},
        {&TForm1::Button3Click, true, "转换数据库格式被取消", "取消转换"},
    };
    TForm1 form(services());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + (c.cancelTarget ? " (target)" : " (source)"));
        dialogs.clear();
        if (c.cancelTarget)
            dialogs.answerOpenFile({"/data/play.mdb"}).cancelNextSaveFile();
        else
            dialogs.cancelNextOpenFile();

        (form.*c.handler)();

        // The save dialog is asked for only after a source was chosen.
        EXPECT_EQ(dialogs.saveFileRequests().size(), c.cancelTarget ? 1u : 0u);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        expectMessage(dialogs.lastMessage(), c.text, c.caption);
        EXPECT_TRUE(dialogs.allAnswersUsed());
    }
    EXPECT_TRUE(starts.empty());
}

TEST_F(QuarselWindowTest, TheValueIsReadAgainAtEveryCommand)
{
    TForm1 form(services());
    // Extra words after the program become leading arguments, placed before the source.
    mdb = "/usr/lib/other/dbcompact --quiet";
    dialogs.answerOpenFile({"/d/a b.mdb"});
    form.Button1Click();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].program, "/usr/lib/other/dbcompact");
    EXPECT_EQ(starts[0].arguments, (QStringList{"--quiet", "/d/a b.mdb", "/compact"}));

    // Gone since the start: no line that would start the database file itself.
    mdb = " ";
    dialogs.clear();
    form.Button1Click();
    // The count is still one, from the earlier start.
    EXPECT_EQ(starts.size(), 1u);
    ASSERT_EQ(dialogs.shownCount(), 1);
    expectMessage(dialogs.lastMessage(), kNoAccess, "出错提示");
}

TEST_F(QuarselWindowTest, ACommandThatCannotBeStartedIsNotReportedDone)
{
    TForm1 form(services());
    // When the start fails, an error box naming the program appears instead of the done box.
    startSucceeds = false;
    dialogs.answerOpenFile({"/d/play.mdb"}).answerSaveFile("/d/copy.mdb");
    form.Button2Click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    expectMessage(dialogs.lastMessage(), "无法启动数据库维护命令：/opt/play tools/dbcompact",
                  "出错提示", MessageIcon::Error);
}

// A command that runs until the test lets it end: meanwhile the window answers, with its
// commands and menus unavailable, and the outcome shows only once the command has ended.
TEST_F(QuarselWindowTest, TheWindowAnswersWhileACommandRunsAndShowsTheOutcomeAfter)
{
    // The path has a blank, to check that quoting reaches a real start.
    QTemporaryDir dir;
    const QString command = dir.filePath("slow command");
    const QString release = dir.filePath("release");
    {
        QFile script(command);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script waits for the release file, checking 600 times at 0.05 s intervals, so it
        // ends on its own after about 30 seconds.
        script.write("#!/bin/sh\n"
                     "n=0\n"
                     "while [ ! -e \""
                     + QFile::encodeName(release)
                     + "\" ] && [ $n -lt 600 ]; do\n"
                       "  sleep 0.05; n=$((n+1))\n"
                       "done\n");
        // Without owner-execute permission the script could not be started.
        script.setPermissions(script.permissions() | QFile::ExeOwner);
    }
    // The real services start a real process; only the reading of the value is replaced.
    TForm1Services system = TForm1Services::system();
    // Quoted because the script's path contains a blank.
    system.readMdbCommand = [&] { return "\"" + command + "\""; };
    TForm1 form(system);
    showActive(form);

    struct Seen {
        // Starts true and is ANDed with each button's and action's state, so one enabled control
        // makes it false.
        bool commandsOff = true;
        bool menusOff = false;
        size_t boxes = 0;
    };
    std::optional<Seen> seen;
    // The timer fires after 50 ms, once Button1Click is waiting on the running script. It records
    // the window's state, presses F2 to show that no second command starts, then creates the
    // release file so the script can end.
    QTimer::singleShot(50, [&] {
        Seen now;
        for (QPushButton* b : {form.Button1, form.Button2, form.Button3})
            now.commandsOff = now.commandsOff && !b->isEnabled();
        for (QAction* a : {form.Action1, form.Action2, form.Action3})
            now.commandsOff = now.commandsOff && !a->isEnabled();
        now.menusOff = !form.menuBar()->isEnabled();
        QTest::keyClick(&form, Qt::Key_F2); // no second command
        // Counts both boxes and open requests; the only one expected is Button1's own open dialog.
        now.boxes = dialogs.messages().size() + dialogs.openFileRequests().size();
        seen = now;
        QFile(release).open(QIODevice::WriteOnly);
    });
    dialogs.answerOpenFile({dir.filePath("play.mdb")});
    form.Button1Click();
    // The done box appears only after the script exits, so the test waits for it for up to 60
    // seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.messages().empty(); }, 60000));
    ASSERT_TRUE(seen.has_value());
    EXPECT_TRUE(seen->commandsOff);
    EXPECT_TRUE(seen->menusOff);
    EXPECT_EQ(seen->boxes, 1u) << "only the open dialog of the running command";
    ASSERT_EQ(dialogs.messages().size(), 1u);
    expectMessage(dialogs.lastMessage(), "数据库压缩修复完成", "操作完成");
    for (QPushButton* b : {form.Button1, form.Button2, form.Button3})
        EXPECT_TRUE(b->isEnabled());
    for (QAction* a : {form.Action1, form.Action2, form.Action3, form.N5, form.X1})
        EXPECT_TRUE(a->isEnabled());
    EXPECT_TRUE(form.menuBar()->isEnabled());
}

// Runs `check` on the modal dialog that `open` shows, once it is up.
template <typename Dialog>
void WithModal(const std::function<void()>& open, const std::function<void(Dialog*)>& check)
{
    // The timer keeps firing inside the modal dialog's own event loop; check must close the
    // dialog, or open would not return.
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            poll.stop();
            seen = true;
            check(dialog);
        }
    });
    poll.start(10);
    open();
    // This stays false if no modal widget of type Dialog ever became active.
    EXPECT_TRUE(seen);
}

TEST_F(QuarselWindowTest, AboutBoxAndSupportFormOpenModallyAndClose)
{
    TForm1 form(services());
    WithModal<TAboutBox>([&] { form.N3->trigger(); },
                         [](TAboutBox* about) {
                             EXPECT_EQ(about->windowTitle(), "About");
                             // The About box is opened without a parent.
                             EXPECT_EQ(about->parentWidget(), nullptr);
                             EXPECT_EQ(about->ProductName->text(), "Quarsel");
                             EXPECT_EQ(about->Version->text(), "1.0.0 Builde 0703");
                             EXPECT_TRUE(about->OKButton->isDefault());
                             QTest::mouseClick(about->OKButton, Qt::LeftButton);
                         });
    WithModal<TForm3>([&] { form.N2->trigger(); },
                      [](TForm3* support) {
                          EXPECT_EQ(support->windowTitle(), "资助");
                          EXPECT_EQ(support->Label1->text(), "感谢您为Quarsel提供资助");
                          QTest::mouseClick(support->Button1, Qt::LeftButton);
                      });
    EXPECT_TRUE(dialogs.nothingShown());
}

TEST_F(QuarselWindowTest, ExitClosesTheWindow)
{
    TForm1 form(services());
    form.show();
    form.X1->trigger();
    // Triggering Exit hides the window that was shown.
    EXPECT_FALSE(form.isVisible());
}

} // namespace
