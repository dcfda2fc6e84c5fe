// The system page of the main window: the apply and its messages, the page at start-up, the
// timer tmr4 (auto-play, re-check, the dated action) and the autostart entry.
#include "AutostartEntry.h"
#include "MomentTimer.h"
#include "Monitors.h"
#include "PlayWindow.h"
#include "PlayerFixture.h"
#include "ProgramFolder.h"
#include "Timer.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QToolButton>

namespace {

// Builds the settings text with PlayKind as mode and Play as play. Any extra option lines follow
// inside the [Option] section. For example, Options("End=3\n", "0204", 2) gives PlayKind=2,
// Play=0204, End=3.
QString Options(const QString& option, const QString& play = "0000", int mode = 1)
{
    // The two-argument arg fills %2 and %3 in one pass, so a % sign inside the play or option text
    // is never substituted again.
    return QStringLiteral("[Dir]\ndirectory=/media/timed\nPlayDir=/media/rotation\n"
                          "[DataBase]\nkind=Access\n[Option]\nPlayKind=%1\nPlay=%2\n%3")
        .arg(mode)
        .arg(play, option);
}

// Language 0 is chosen in the constructor, before any start, so every start in a test reads it.
class SystemPageTest : public PlayerTest {
protected:
    SystemPageTest() { chooseLanguage(0); }

    TForm1& startWith(const QString& options)
    {
        writeOptions(options);
        TForm1& f = start();
        // The window always follows the form from the latest start, because several tests call
        // startWith more than once.
        window = f.Form2.get();
        return f;
    }

    QString entryFile() const
    {
        // The entry in the fixture folder's own autostart folder, which is where it goes while
        // that folder can be written.
        return folder.path("autostart/" + AutostartEntryFileName("VeskorLumarra"));
    }

    TForm2* window = nullptr;
};

// ---------------------------------------------------------------- apply

TEST_F(SystemPageTest, AutoPlayValueAndStatusPanel)
{
    struct Case {
        bool autoPlay, fullScreen, second;
        QString value;
    };
    // Auto is 0 with auto-play off. With auto-play on it is 1, plus 2 for full screen, plus 1 for
    // the second monitor: for example, full screen on the second monitor gives 4.
    const Case cases[] = {{true, false, false, "1"},
                          {true, false, true, "2"},
                          {true, true, false, "3"},
                          {true, true, true, "4"},
                          {false, false, false, "0"}};
    TForm1& f = startWith(Options(""));
    // Full screen can be chosen only once auto-play is ticked.
    EXPECT_FALSE(f.chk_fScreen->isEnabled());
    for (const Case& c : cases) {
        f.chk_autoplay->setChecked(c.autoPlay);
        if (c.autoPlay) {
            EXPECT_TRUE(f.chk_fScreen->isEnabled());
            f.chk_fScreen->setChecked(c.fullScreen);
            f.chk_sMonitor->setChecked(c.second);
        }
        f.btn_App->click();
        EXPECT_EQ(ReadOption(OptionKeys::Auto), c.value);
        EXPECT_EQ(f.StatusPanel(2), c.autoPlay ? "运行时自动播放" : "");
    }
    // The last case unticks auto-play, which clears and disables both of its boxes.
    EXPECT_FALSE(f.chk_fScreen->isChecked() || f.chk_sMonitor->isChecked());
    EXPECT_FALSE(f.chk_fScreen->isEnabled() || f.chk_sMonitor->isEnabled());
    EXPECT_TRUE(dialogs.nothingShown());
}

TEST_F(SystemPageTest, ApplyWithoutAnActionChosen)
{
    TForm1& f = startWith(Options(""));
    // An armed every-day action, then the dated box without a radio.
    f.chk_tsys->setChecked(true);
    f.dtp2->setTime(QTime(14, 35));
    f.rb_tShutdown->setChecked(true);
    f.btn_App->click();
    EXPECT_TRUE(f.FActionArmed);
    // The fixture's now is 14:30, so 14:35 lies five minutes ahead. The date 1899-12-30 stands for
    // every day, and Schedule 3 is the shutdown radio.
    EXPECT_EQ(f.tmr4->interval(), 5 * 60000);
    EXPECT_EQ(ReadOption(OptionKeys::Date), "1899-12-30");
    EXPECT_EQ(ReadOption(OptionKeys::Time), "14:35:00");
    EXPECT_EQ(ReadOption(OptionKeys::Schedule), "3");

    // Qt ignores unchecking the checked button of an auto-exclusive group, so exclusivity is
    // lifted for the moment.
    f.rb_tShutdown->setAutoExclusive(false);
    f.rb_tShutdown->setChecked(false);
    f.rb_tShutdown->setAutoExclusive(true);
    f.chk_sys->setChecked(true);
    f.btn_App->click();
    ASSERT_EQ(dialogs.messages().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const MessageBoxRequest& box = dialogs.messages()[i];
        // Both boxes ticked without a radio give two error boxes, A9 then A10. Each is topmost,
        // owned by the main form and under the A245 caption. Both boxes are then cleared, the four
        // stored keys are emptied and the action is disarmed.
        EXPECT_EQ(box.text, GetMessageText(i == 0 ? "A9" : "A10", 0));
        EXPECT_EQ(box.caption, GetMessageText("A245", 0));
        EXPECT_EQ(box.icon, MessageIcon::Error);
        EXPECT_TRUE(box.topmost);
        EXPECT_EQ(box.owner, &f);
    }
    EXPECT_FALSE(f.chk_sys->isChecked());
    EXPECT_FALSE(f.chk_tsys->isChecked());
    for (const OptionKey& key :
         {OptionKeys::End, OptionKeys::Date, OptionKeys::Time, OptionKeys::Schedule})
        EXPECT_TRUE(ReadOption(key).isEmpty()) << key.key;
    EXPECT_FALSE(f.FActionArmed);
    EXPECT_EQ(f.StatusPanel(1), "");

    // The timer armed before now fires only as a re-check, which finds nothing.
    f.tmr4Timer();
    EXPECT_FALSE(f.tmr4->enabled());
    EXPECT_FALSE(f.FActionArmed);
}

TEST_F(SystemPageTest, StatusPanelNamesTheActionSet)
{
    // Indexed by action code, 0 to 4, in the same order as the radios.
    const QString names[5] = {"注销用户", "重启电脑", "强行重启", "关闭电脑", "强行关机"};
    TForm1& f = startWith(Options(""));
    for (int code = 0; code <= 4; ++code) {
        f.chk_tsys->setChecked(true);
        f.findChild<QRadioButton*>(QStringList{"rb_tLogoff", "rb_tRestart", "rb_tfRestart",
                                               "rb_tShutdown", "rb_tfShutdown"}[code])
            ->setChecked(true);
        f.btn_App->click();
        EXPECT_EQ(f.StatusPanel(1), "将在指定时间" + names[code]);
    }
    f.chk_sys->setChecked(true);
    f.rb_sfRestart->setChecked(true);
    f.btn_App->click();
    // Both boxes are now ticked, and the panel names the end-of-list action. Its code is 2, the
    // value of rb_sfRestart.
    EXPECT_EQ(f.StatusPanel(1), "播放完毕后将" + names[2]) << "the end-of-list action first";
    EXPECT_EQ(ReadOption(OptionKeys::End), "2");

    // A dated action whose moment has passed names nothing: the panel is cleared.
    f.chk_sys->setChecked(false);
    f.chk5->setChecked(true);
    f.dtp1->setDate(QDate(2026, 5, 12));
    f.dtp2->setTime(QTime(9, 0));
    f.btn_App->click();
    // The date is stored without zero padding. 9:00 on the fixture's own day is already past.
    EXPECT_EQ(ReadOption(OptionKeys::Date), "2026-5-12");
    EXPECT_EQ(f.StatusPanel(1), "");
    EXPECT_FALSE(f.FActionArmed);
}

TEST_F(SystemPageTest, EndActionRefusedWhileALoopOptionIsOn)
{
    // Play 1000 in mode 1 turns on the timed loop chk1.
    TForm1& f = startWith(Options("", "1000", 1));
    ASSERT_TRUE(f.chk1->isChecked());
    // The refusal comes at the tick itself, not at apply. Unlike the apply errors, its box is not
    // topmost, and the end-action radios stay disabled.
    f.chk_sys->setChecked(true);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const MessageBoxRequest& box = dialogs.lastMessage();
    EXPECT_EQ(box.text, "如果需要执行本操作，请取消循环定时播放！");
    EXPECT_EQ(box.caption, "错误");
    EXPECT_EQ(box.icon, MessageIcon::Error);
    EXPECT_FALSE(box.topmost);
    EXPECT_EQ(box.owner, &f);
    EXPECT_FALSE(f.chk_sys->isChecked());
    EXPECT_FALSE(f.rb_sLogoff->isEnabled());

    // With the loop off, the same tick is taken and no further message appears.
    f.chk1->setChecked(false);
    f.chk_sys->setChecked(true);
    EXPECT_TRUE(f.chk_sys->isChecked());
    EXPECT_TRUE(f.rb_sLogoff->isEnabled());
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

// ---------------------------------------------------------------- start-up

TEST_F(SystemPageTest, StartUpRefusesAStoredEndActionWithALoopOption)
{
    // In mode 2, Play 0204 turns on the rotation loop, so the stored end action 3 is refused at
    // start. Its radio still shows the stored choice.
    TForm1& f = startWith(Options("End=3\n", "0204", 2));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.lastMessage().text, "如果需要执行本操作，请取消循环轮流播放！");
    EXPECT_FALSE(f.chk_sys->isChecked());
    EXPECT_TRUE(f.rb_sShutdown->isChecked());
    EXPECT_EQ(ReadOption(OptionKeys::End), "3") << "the file keeps it until the next apply";
}

TEST_F(SystemPageTest, StartUpShowsTheDatedActionStillAhead)
{
    // Now: 2026-5-12 14:30:00.
    struct Case {
        const char* what;
        QString options;
        bool shown;
        bool everyDay;
        QTime time;
    };
    // Schedule 1 is rb_tRestart. A moment exactly at now still counts as ahead, and one second
    // earlier does not. An every-day action with no time shows 23:59:59, and an invalid QTime
    // skips the time check.
    const Case cases[] = {
        {"every day, no time", "Date=1899-12-30\nTime=\nSchedule=1\n", true, true,
         QTime(23, 59, 59)},
        {"a later day, earlier time", "Date=2026-5-13\nTime=9:00:00\nSchedule=1\n", true, false,
         QTime(9, 0)},
        {"today, later", "Date=2026-5-12\nTime=15:00:00\nSchedule=1\n", true, false, QTime(15, 0)},
        {"today, now", "Date=2026-5-12\nTime=14:30:00\nSchedule=1\n", true, false, QTime(14, 30)},
        {"today, earlier", "Date=2026-5-12\nTime=14:29:59\nSchedule=1\n", false, false,
         QTime(14, 29, 59)},
        {"today, no time", "Date=2026-5-12\nTime=\nSchedule=1\n", false, false, QTime(14, 30)},
        {"yesterday", "Date=2026-5-11\nTime=23:00:00\nSchedule=1\n", false, false, QTime()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TForm1& f = startWith(Options(c.options));
        EXPECT_EQ(f.chk_tsys->isChecked(), c.shown);
        EXPECT_EQ(f.rb_tRestart->isChecked(), c.shown);
        if (c.shown) {
            EXPECT_EQ(f.chk4->isChecked(), c.everyDay);
            EXPECT_EQ(f.chk5->isChecked(), !c.everyDay);
        }
        if (c.time.isValid()) {
            EXPECT_EQ(f.dtp2->time(), c.time);
        }
        // No Auto value is stored here, so nothing starts tmr4.
        EXPECT_FALSE(f.tmr4->enabled()) << "the start-up arms nothing";
    }
    EXPECT_TRUE(dialogs.nothingShown());
}

TEST_F(SystemPageTest, StartUpShowsNoActionForAValueThatIsNoCode)
{
    // Now: 2026-5-12 14:30:00.
    const char* stored[] = {
        "End=256\n",
        "End=259\n",
        "Date=1899-12-30\nTime=9:00:00\nSchedule=259\n",
        "Date=2026-5-13\nTime=9:00:00\nSchedule=256\n",
    };
    for (const char* options : stored) {
        SCOPED_TRACE(options);
        // Any value outside the five codes, for End or Schedule, leaves every box and radio off
        // and the panel empty.
        TForm1& f = startWith(Options(options));
        EXPECT_FALSE(f.chk_sys->isChecked());
        EXPECT_FALSE(f.chk_tsys->isChecked());
        for (QRadioButton* radio :
             {f.rb_sLogoff, f.rb_sRestart, f.rb_sfRestart, f.rb_sShutdown, f.rb_sfShutdown,
              f.rb_tLogoff, f.rb_tRestart, f.rb_tfRestart, f.rb_tShutdown, f.rb_tfShutdown})
            EXPECT_FALSE(radio->isChecked()) << radio->objectName().toStdString();
        EXPECT_EQ(f.StatusPanel(1), "");
    }
    EXPECT_TRUE(dialogs.nothingShown());
}

// ---------------------------------------------------------------- tmr4

TEST_F(SystemPageTest, AutoPlayPlacesThePlayWindowBeforeStarting)
{
    struct Case {
        QString stored;
        bool second, fullScreen;
    };
    const Case cases[] = {
        {" 4 ", true, true}, {"1", false, false}, {"2", true, false}, {"3", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        TForm1& f = startWith(Options("Auto=" + c.stored + "\n"));
        // The window is shown first, so that the later hidden check proves tmr4 sent it to the
        // tray.
        f.show();
        EXPECT_TRUE(f.FAutoPlayPending);
        EXPECT_TRUE(f.tmr4->enabled());
        // A pending auto-play fires tmr4 after 10 ms.
        EXPECT_EQ(f.tmr4->interval(), 10);
        f.tmr4Timer();
        EXPECT_FALSE(f.FAutoPlayPending);
        EXPECT_EQ(f.chk_sMonitor->isChecked(), c.second);
        EXPECT_EQ(f.vmSecond->isChecked(), c.second);
        EXPECT_EQ(f.btn_sMonitor->isChecked(), c.second);
        EXPECT_EQ(f.chk_fScreen->isChecked(), c.fullScreen);
        EXPECT_EQ(f.vFullScreen->isChecked(), c.fullScreen);
        EXPECT_EQ(f.btn_full->isChecked(), c.fullScreen);
        EXPECT_EQ(bool(window->windowState() & Qt::WindowFullScreen), c.fullScreen);
        if (c.second) {
            // On the second monitor the window starts one pixel past the primary screen. In full
            // screen its x is the full-screen one, so the saved left is checked instead.
            EXPECT_EQ(c.fullScreen ? window->FSavedLeft : window->x(), PrimaryScreenWidth() + 1);
        }
        EXPECT_FALSE(f.isVisible()) << "the main window goes to the tray";
    }
}

TEST_F(SystemPageTest, ArmedActionStopsAndPerformsOnlyWhileSet)
{
    TForm1& f = startWith(Options(""));
    // A bus address with nothing behind it, so the logoff call goes nowhere.
    f.logindBusAddress = "unix:path=/nonexistent/lumarra-test-bus";
    f.chk_tsys->setChecked(true);
    f.dtp2->setTime(QTime(14, 25));
    f.rb_tLogoff->setChecked(true);
    f.btn_App->click();
    EXPECT_TRUE(f.FActionArmed);
    // 14:25 is five minutes before now, so the next occurrence is tomorrow: 86400000 − 300000 ms.
    EXPECT_EQ(f.tmr4->interval(), 86400000 - 5 * 60000);

    // Not armed: the event is a re-check that arms again.
    f.FActionArmed = false;
    f.tmr4Timer();
    EXPECT_TRUE(f.FActionArmed);
    EXPECT_TRUE(f.tmr4->enabled());

    // Armed: the action runs (on a bus where nothing answers) and the timer stays off.
    f.tmr4Timer();
    EXPECT_FALSE(f.tmr4->enabled());
}

// ---------------------------------------------------------------- autostart

TEST_F(SystemPageTest, AutostartEntryWrittenAndRemoved)
{
    TForm1& f = startWith(Options(""));
    EXPECT_FALSE(f.chk_autorun->isChecked());
    f.chk_autorun->setChecked(true);
    f.btn_App->click();
    QFile entry(entryFile());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    // The entry names the program file. The second start reads the tick back from the entry's
    // presence.
    EXPECT_EQ(AutostartEntryProgram(entry.readAll()), ProgramFile());
    entry.close();

    TForm1& again = startWith(Options(""));
    EXPECT_TRUE(again.chk_autorun->isChecked()) << "read back at start-up";
    again.chk_autorun->setChecked(false);
    again.btn_App->click();
    EXPECT_FALSE(QFile::exists(entryFile()));
    EXPECT_TRUE(dialogs.nothingShown());
}

TEST_F(SystemPageTest, AutostartOfAUserWhoCannotWriteTheSystemFolder)
{
    folder.writeFile("a-file", "x");
    // A path under a plain file cannot be made into a folder. The entry therefore lands in the
    // user's own XDG_CONFIG_HOME autostart folder.
    ScopedEnvironment blocked("LUMARRA_AUTOSTART_DIR", folder.path("a-file/autostart"));
    const QString userEntry = qEnvironmentVariable("XDG_CONFIG_HOME") + "/autostart/"
                              + AutostartEntryFileName("VeskorLumarra");
    TForm1& f = startWith(Options(""));
    f.chk_autorun->setChecked(true);
    f.btn_App->click();
    QFile entry(userEntry);
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly)) << "in the user's own autostart folder";
    EXPECT_EQ(AutostartEntryProgram(entry.readAll()), ProgramFile());
    entry.close();
    f.btn_SaveClick(f.btn_Save); // a save in mode 1 applies the page too

    TForm1& again = startWith(Options(""));
    EXPECT_TRUE(again.chk_autorun->isChecked()) << "read back at start-up";
    again.chk_autorun->setChecked(false);
    again.btn_App->click();
    EXPECT_FALSE(QFile::exists(userEntry));
    EXPECT_TRUE(dialogs.nothingShown());
}

TEST_F(SystemPageTest, UntickingRemovesTheEntryFromBothFolders)
{
    const QString userEntry = qEnvironmentVariable("XDG_CONFIG_HOME") + "/autostart/"
                              + AutostartEntryFileName("VeskorLumarra");
    // An entry in each folder makes the box start ticked. Unticking it then removes both entries.
    folder.writeFile("autostart/" + AutostartEntryFileName("VeskorLumarra"),
                     AutostartEntryText("VeskorLumarra", ProgramFile()));
    QDir().mkpath(QFileInfo(userEntry).absolutePath());
    QFile user(userEntry);
    ASSERT_TRUE(user.open(QIODevice::WriteOnly));
    user.write(AutostartEntryText("VeskorLumarra", ProgramFile()));
    user.close();

    TForm1& f = startWith(Options(""));
    ASSERT_TRUE(f.chk_autorun->isChecked());
    f.chk_autorun->setChecked(false);
    f.btn_App->click();
    EXPECT_FALSE(QFile::exists(entryFile()));
    EXPECT_FALSE(QFile::exists(userEntry));
    EXPECT_TRUE(dialogs.nothingShown());
}

TEST_F(SystemPageTest, AutostartRefusedWithoutTheRight)
{
    folder.writeFile("a-file", "x");
    ScopedEnvironment blocked("LUMARRA_AUTOSTART_DIR", folder.path("a-file/autostart"));
    // With both folders blocked, start-up says nothing. Each apply, whether ticking or unticking,
    // shows its own OK box under the product caption, giving two in all.
    ScopedEnvironment blockedUser("XDG_CONFIG_HOME", folder.path("a-file/config"));
    TForm1& f = startWith(Options(""));
    EXPECT_FALSE(f.chk_autorun->isChecked());
    EXPECT_TRUE(dialogs.nothingShown()) << "no message at start-up";
    for (bool on : {true, false}) {
        f.chk_autorun->setChecked(on);
        f.btn_App->click();
        const MessageBoxRequest& box = dialogs.lastMessage();
        EXPECT_EQ(box.text,
                  on ? "无法在系统启动时自动运行本软件" : "无法取消在系统启动时自动运行本软件");
        EXPECT_EQ(box.caption, "VeskorLumarra");
        EXPECT_EQ(box.buttons, MessageButtons::Ok);
    }
    EXPECT_EQ(dialogs.messages().size(), 2u);
}

} // namespace
