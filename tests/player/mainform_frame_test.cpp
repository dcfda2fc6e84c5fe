// The frame of the main window: a second start, the tray summary and the close question.
#include "PlayerFixture.h"
#include "PlayerStart.h"
#include "SingleInstance.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QSemaphore>
#include <QThread>
#include <QToolButton>

#include <atomic>

namespace {

// A running player's answering side, in a thread of its own so that the search, which waits
// for its answer, can be made from the test's thread.
class RunningPlayer : public QThread {
public:
    // Returns only after run() has released ready_, so listening() already holds the result of
    // listen() when the constructor ends.
    RunningPlayer(const QString& key, const QString& title) : key_(key), title_(title)
    {
        start();
        ready_.acquire();
    }
    // quit() ends the exec() loop of run(), and wait() joins the thread before key_, title_ and
    // the atomics are destroyed; the SingleInstance, a local of run(), goes away in the player
    // thread.
    ~RunningPlayer() override
    {
        quit();
        wait();
    }
    // Both are atomics because the player thread writes them while the test thread reads them.
    bool listening() const { return listening_; }
    int raised() const { return raised_; }

protected:
    void run() override
    {
        // Created and used only inside run(), so its answers are served by this thread's event
        // loop and not by the test thread.
        SingleInstance instance(key_);
        instance.setTitleSource([this] { return title_; });
        instance.setRaiseHandler([this] { ++raised_; });
        // Written before ready_ is released, and the semaphore orders this write before the
        // constructor returns.
        listening_ = instance.listen();
        ready_.release();
        // Keeps the event loop running until the destructor calls quit().
        exec();
    }

private:
    QString key_;
    QString title_;
    QSemaphore ready_;
    std::atomic<bool> listening_{false};
    std::atomic<int> raised_{0};
};

class FrameTest : public PlayerTest {
protected:
    FrameTest() { chooseLanguage(0); }
};

TEST_F(FrameTest, SecondStartIsRefusedWhateverTheScriptOfTheTitle)
{
    // The process id in the key keeps test processes that run side by side from finding each
    // other's player.
    const QString key = QStringLiteral("player-test-%1").arg(QCoreApplication::applicationPid());
    const struct {
        const char* runningTitle;
        bool refused;
        const char* text;
    } cases[] = {{"Title-S", true, "VeskorLumarra已经运行！"},
                 {"Title-T", true, "VeskorLumarra已經運行！"},
                 {"Other", false, ""}};
    // Each case builds its own RunningPlayer, which is destroyed at the end of the iteration, so
    // the key is free again for the next case.
    for (const auto& c : cases) {
        dialogs.clear();
        RunningPlayer running(key, QString::fromLatin1(c.runningTitle));
        ASSERT_TRUE(running.listening());
        // Title-S and Title-T each match one of the two titles passed here, so the start is
        // refused; Other matches neither, so nothing is refused.
        EXPECT_EQ(RefuseSecondStart("Title-S", "Title-T", key), c.refused) << c.runningTitle;
        if (c.refused) {
            ASSERT_EQ(dialogs.messages().size(), 1u);
            // The warning is written in the script of the title that matched.
            EXPECT_EQ(dialogs.lastMessage().text, QString::fromUtf8(c.text));
            EXPECT_EQ(dialogs.lastMessage().caption, "警告");
            EXPECT_EQ(dialogs.lastMessage().icon, MessageIcon::Information);
            EXPECT_EQ(dialogs.lastMessage().owner, nullptr);
            EXPECT_TRUE(dialogs.lastMessage().topmost);
            // The refused start also asks the running player to raise itself, exactly once.
            EXPECT_EQ(running.raised(), 1);
        } else {
            EXPECT_TRUE(dialogs.nothingShown());
        }
    }
}

TEST_F(FrameTest, TrayClickBeforeAnySummaryDoesNothing)
{
    writeOptions("[Dir]\ndirectory=/t\n[Option]\nPlayKind=2\nPlay=0204\n");
    TForm1& f = start();
    // No summary has been built yet, so the click leaves the hint empty.
    f.trycn1Click();
    EXPECT_EQ(f.BalloonHint(), "");
    // Auto-play builds the summary hidden and without the random line; a click rebuilds it.
    f.BuildTraySummary(true, false, false);
    EXPECT_EQ(f.BalloonTitle(), f.windowTitle());
    EXPECT_EQ(f.BalloonHint(), "按顺序轮流播放，并定时插播\n循环轮流播放\n停止播放");
    // The click rebuilds the summary, now with the random line, which the fourth digit of
    // Play=0204 turns on.
    f.trycn1Click();
    EXPECT_EQ(f.BalloonHint(),
              "按顺序轮流播放，并定时插播\n循环轮流播放\n轮播内容随机乱序播放\n停止播放");
    f.btn_full->setChecked(true);
    f.btn_Start->setEnabled(false); // playing
    // Hiding with full screen checked and Start disabled puts the full-screen line before the last
    // line, and the window is hidden.
    f.btn_hideClick(f.btn_hide);
    EXPECT_TRUE(f.BalloonHint().endsWith("全屏显示\n开始播放"));
    EXPECT_FALSE(f.isVisible());
}

TEST_F(FrameTest, SummaryWithoutSavedModeHasNoModeLine)
{
    TForm1& f = start();
    EXPECT_EQ(f.FPlayMode, PlayMode::Unset);
    f.BuildTraySummary(false, true, false);
    EXPECT_EQ(f.BalloonHint(), "开始播放"); // Start is disabled before the first save
}

TEST_F(FrameTest, CloseQuestion)
{
    TForm1& f = start(); // first run: Start disabled
    // The answers are used in order: Cancel for the first question, Ok for the second.
    dialogs.answerMessage(MessageAnswer::Cancel).answerMessage(MessageAnswer::Ok);
    EXPECT_FALSE(f.FormCloseQuery());
    const MessageBoxRequest& question = dialogs.lastMessage();
    EXPECT_EQ(question.text, GetMessageText("A26", 0));
    EXPECT_EQ(question.caption, GetMessageText("A261", 0));
    EXPECT_EQ(question.icon, MessageIcon::Question);
    EXPECT_EQ(question.buttons, MessageButtons::OkCancel);
    EXPECT_EQ(question.defaultButton, 1);
    EXPECT_FALSE(question.topmost);
    // The second question gets Ok, so the close goes ahead.
    EXPECT_TRUE(f.FormCloseQuery());

    dialogs.clear();
    f.btn_Start->setEnabled(true);
    // With Start enabled, the close is allowed without any question.
    EXPECT_TRUE(f.FormCloseQuery());
    EXPECT_TRUE(dialogs.nothingShown());
}

TEST_F(FrameTest, ClockShowsThePrefixAndTheDateAloneAtMidnight)
{
    TForm1& f = start();
    clock.setNow(QDateTime(QDate(2026, 5, 13), QTime(9, 5, 7)));
    f.tmr1Timer();
    // Month, day and hour have no leading zero; minutes and seconds do.
    EXPECT_EQ(f.StatusPanel(3), "当前时间：2026-5-13 9:05:07");
    clock.setNow(QDateTime(QDate(2026, 5, 14), QTime(0, 0)));
    f.tmr1Timer();
    // At exactly 0:00 the time part is left out.
    EXPECT_EQ(f.StatusPanel(3), "当前时间：2026-5-14");
}

TEST_F(FrameTest, MissingProgramIsLocatedOrReported)
{
    TForm1& f = start();
    f.FormActivate();
    // Clearing after activation leaves only the dialogs of the list button in the record.
    dialogs.clear();
    // The cancelled open-file dialog leaves the program unlocated, so the error message follows.
    dialogs.cancelNextOpenFile();
    f.btn_listClick(f.btn_list);
    ASSERT_EQ(dialogs.openFileRequests().size(), 1u);
    EXPECT_EQ(dialogs.lastMessage().text,
              GetMessageText("A6", 0) + "\n\n" + GetMessageText("A61", 0));
    EXPECT_EQ(dialogs.lastMessage().caption, GetMessageText("A240", 0));
    EXPECT_EQ(dialogs.lastMessage().owner, &f);
}

} // namespace
