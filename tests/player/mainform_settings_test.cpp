// The start-up of the main window from option.ini and the list settings: radios, option
// boxes, the save and its messages.
#include "CategoryPanel.h"
#include "ConnectionString.h"
#include "ListSource.h"
#include "ModeLabels.h"
#include "PlayOptions.h"
#include "PlayerFixture.h"

#include "MomentTimer.h"
#include "Timer.h"
#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>

namespace {

// Every section is filled; the tests below check the start-up against Play=1204 and the spaces
// around Text.
const QString kFullOptions = QStringLiteral(
    "[Dir]\ndirectory=/media/timed\nPlayDir=/media/rotation\n"
    "[DataBase]\nkind=Access\nserver=db1\nuser=sa\n"
    "[Option]\nPlayKind=4\nPlay=1204\nAuto=0\nEnd=\nDate=\nTime=\nSchedule=\n"
    "[Window]\nShow=1\n"
    "[Caution]\nUse=0\nPosition=1\nBackGround=clNavy\nSpeed=7\nCycles=3\nText= extra \n"
    "ShowAddition=1\nFontName=Tahoma\nCharset=134\nFontSize=14\nFontColor=clYellow\n"
    "FontStyle=1\n");

class SettingsTest : public PlayerTest {
protected:
    // Each test of this fixture starts with language 0 chosen.
    SettingsTest() { chooseLanguage(0); }
};

TEST_F(SettingsTest, FirstRunWithoutOptionFile)
{
    TForm1& f = start();
    // With no option file this is a first run: Start and its menu item are disabled, there is no
    // mode, and the list kind is 0.
    EXPECT_TRUE(f.FFirstRun);
    EXPECT_FALSE(f.btn_Start->isEnabled());
    EXPECT_FALSE(f.pPlay->isEnabled());
    EXPECT_EQ(f.FPlayMode, PlayMode::Unset);
    EXPECT_EQ(f.FListKind, 0);
    EXPECT_FALSE(f.CategoryPanel3->collapsed());
    EXPECT_EQ(f.StatusPanel(0), "尚未播放");
    // The clock reads 14:30:00 on 2026-5-12 in these tests, and the pending-action cases below
    // depend on it.
    EXPECT_EQ(f.StatusPanel(3), "当前时间：2026-5-12 14:30:00");
    EXPECT_FALSE(QFileInfo::exists(OptionFilePath())); // the start-up writes nothing
    EXPECT_TRUE(dialogs.nothingShown());

    // The first activation shows the first-run notice and clears FFirstRun, so a second activation
    // shows nothing.
    f.FormActivate();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const MessageBoxRequest& notice = dialogs.lastMessage();
    EXPECT_EQ(notice.text, GetMessageText("A17", 0) + "\n\n" + GetMessageText("A171", 0));
    EXPECT_EQ(notice.caption, GetMessageText("A244", 0));
    EXPECT_EQ(notice.icon, MessageIcon::Information);
    EXPECT_TRUE(notice.topmost);
    EXPECT_EQ(notice.owner, &f);
    EXPECT_FALSE(f.FFirstRun);
    f.FormActivate();
    EXPECT_EQ(dialogs.messages().size(), 1u) << "the notice is shown once";
    EXPECT_EQ(f.FOsMajorVersion, SystemMajorVersion());
}

TEST_F(SettingsTest, FullOptionFile)
{
    writeOptions(kFullOptions);
    TForm1& f = start();
    EXPECT_FALSE(f.FFirstRun);
    EXPECT_TRUE(f.btn_Start->isEnabled());
    EXPECT_TRUE(f.pPlay->isEnabled());
    // Loading the file is not a change, so Save stays disabled.
    EXPECT_FALSE(f.btn_Save->isEnabled());
    EXPECT_TRUE(f.CategoryPanel3->collapsed());
    EXPECT_EQ(f.lbledt3->text(), "/media/timed");
    EXPECT_EQ(f.lbledt_cycle->text(), "/media/rotation");
    EXPECT_EQ(f.lbledt4->text(), "db1");
    // kind=Access selects rb1, list kind 1 and the local connection string.
    EXPECT_TRUE(f.rb1->isChecked());
    EXPECT_EQ(f.FListKind, 1);
    EXPECT_EQ(f.con1.connectionString(), LocalConnectionString());
    EXPECT_EQ(f.FPlayMode, PlayMode::SlotRotationWithInsertions);
    EXPECT_TRUE(f.rb_tBothPlay->isChecked());
    EXPECT_TRUE(f.Button1->isEnabled());
    // Mode 4 enables every box; "1204" asks for all but chk_time.
    EXPECT_TRUE(f.chk1->isChecked());
    EXPECT_TRUE(f.chk2->isChecked());
    EXPECT_FALSE(f.chk_time->isChecked());
    EXPECT_TRUE(f.chk_random->isChecked());
    // Mode 4 enables every box that Play asks for, so the stored text is left as it was.
    EXPECT_EQ(ReadOption(OptionKeys::Play), "1204");
    EXPECT_EQ(f.grp4->title(), "下一节插播内容");
    EXPECT_EQ(f.grp5->title(), "下一节轮播内容");
    EXPECT_TRUE(f.chk_showwindow->isChecked());
    EXPECT_TRUE(f.FShowWindowForAudio);
    EXPECT_FALSE(f.FSubtitleEnabled);
    EXPECT_TRUE(f.chk3->isChecked());
    EXPECT_TRUE(f.rg_positionItem1->isChecked());
    EXPECT_EQ(f.FScrollCycles, 3);
    EXPECT_EQ(f.FExtraSubtitle, "extra"); // the profile functions trim values
    EXPECT_TRUE(f.rb4->isChecked());
    EXPECT_EQ(f.lbl_font->font().pointSize(), 14);
    EXPECT_TRUE(f.lbl_font->font().bold());
    // pnl4 is one pixel taller than the preview label.
    EXPECT_EQ(f.pnl4->height(), f.lbl_font->height() + 1);
    EXPECT_EQ(f.StatusPanel(1), "");
    EXPECT_EQ(f.StatusPanel(2), "");
    // Auto=0 leaves no auto-play pending and nothing in panel 2.
    EXPECT_FALSE(f.FAutoPlayPending);
    f.FormActivate();
    EXPECT_TRUE(dialogs.nothingShown());
}

TEST_F(SettingsTest, StoredOptionsCountOnlyForBoxesTheModeEnables)
{
    writeOptions("[Option]\nPlayKind=3\nPlay=1234\n");
    TForm1& f = start();
    // Mode 3 enables only chk2 and chk_random, so of Play=1234 only the digits 2 and 4 stay in
    // their places, and the key is rewritten as 0204.
    EXPECT_FALSE(f.chk1->isChecked());
    EXPECT_TRUE(f.chk2->isChecked());
    EXPECT_FALSE(f.chk_time->isChecked());
    EXPECT_TRUE(f.chk_random->isChecked());
    EXPECT_EQ(ReadOption(OptionKeys::Play), "0204");
}

TEST_F(SettingsTest, NoStoredOptionLeavesTheKeyAlone)
{
    // Both texts check no box and are read back unchanged.
    for (const char* play : {"0000", ""}) {
        writeOptions(QStringLiteral("[Option]\nPlayKind=4\nPlay=%1\n").arg(play));
        TForm1& f = start();
        for (QCheckBox* box : {f.chk1, f.chk2, f.chk_time, f.chk_random})
            EXPECT_FALSE(box->isChecked()) << play;
        EXPECT_EQ(ReadOption(OptionKeys::Play), play);
    }
}

TEST_F(SettingsTest, OnlyTheExactTextSqlSelectsSqlServer)
{
    const struct {
        const char* kind;
        uint8_t listKind;
    } cases[] = {{"SQL", 2}, {"sql", 1}, {"Access", 1}, {"", 1}};
    // Only the exact text SQL gives list kind 2, with rb2, the server edit and an SQLOLEDB
    // connection string. Lower case, Access and an empty kind all give kind 1.
    for (const auto& c : cases) {
        writeOptions(
            QStringLiteral("[DataBase]\nkind=%1\nserver=srv\nuser=u\n[Option]\nPlayKind=1\n")
                .arg(c.kind));
        TForm1& f = start();
        EXPECT_EQ(f.FListKind, c.listKind) << c.kind;
        EXPECT_EQ(f.rb2->isChecked(), c.listKind == 2) << c.kind;
        EXPECT_EQ(f.lbledt4->isEnabled(), c.listKind == 2) << c.kind;
        EXPECT_EQ(f.con1.connectionString().startsWith("Provider=SQLOLEDB.1;"), c.listKind == 2)
            << c.kind;
        // Loading the options is not a change, so Save stays disabled.
        EXPECT_FALSE(f.btn_Save->isEnabled()) << c.kind;
        // Nothing plays while the window starts: no question about stopping it.
        EXPECT_TRUE(dialogs.nothingShown()) << c.kind;
        EXPECT_FALSE(f.btn_Stop->isEnabled()) << c.kind;
    }
}

TEST_F(SettingsTest, FontStyleOfThePreview)
{
    const struct {
        const char* stored;
        bool bold;
        bool italic;
    } cases[] = {{"12", true, true}, {"02", false, true}, {"1", true, false}, {"0", false, false}};
    // FontStyle holds 1 or 0 for bold, followed by a 2 when the font is italic, so 02 means italic
    // only.
    for (const auto& c : cases) {
        writeOptions(QStringLiteral("[Caution]\nFontStyle=%1\n").arg(c.stored));
        TForm1& f = start();
        EXPECT_EQ(f.lbl_font->font().bold(), c.bold) << c.stored;
        EXPECT_EQ(f.lbl_font->font().italic(), c.italic) << c.stored;
    }
}

TEST_F(SettingsTest, PendingSystemActionInStatusPanel1)
{
    const struct {
        const char* options;
        const char* panel1;
    } cases[] = {
        {"End=2\n", "播放完毕后将强行重启"},
        {"End=\nDate=1899-12-30\nTime=0:00:01\nSchedule=3\n", "将在指定时间关闭电脑"},
        {"Date=2026-5-12\nTime=14:00:00\nSchedule=1\n", ""}, // today, already past
        {"Date=2026-5-12\nTime=15:00:00\nSchedule=1\n", "将在指定时间重启电脑"},
        {"Date=2026-5-13\nTime=1:00:00\nSchedule=4\n", "将在指定时间强行关机"},
        {"Date=2026-5-11\nTime=23:00:00\nSchedule=0\n", ""},
        {"Date=1899-12-30\nTime=\nSchedule=3\n", ""}, // a key is missing
        {"End=7\n", ""},                              // no action code: no action
    };
    // All cases run at 14:30 on 2026-5-12. A time already past today, or a Schedule of 0, shows
    // nothing; a later time today or tomorrow shows the action.
    for (const auto& c : cases) {
        writeOptions(QStringLiteral("[Option]\nPlayKind=1\n") + QString::fromUtf8(c.options));
        TForm1& f = start();
        EXPECT_EQ(f.StatusPanel(1), QString::fromUtf8(c.panel1)) << c.options;
    }
}

TEST_F(SettingsTest, UnreadableValuesAreSkippedKeyByKey)
{
    // Each key that cannot be parsed is skipped on its own: PlayKind=two leaves the mode Unset
    // with rb_schOnly checked, and Speed=fast leaves the slider at 20, while Cycles=3 is still
    // read.
    writeOptions("[Dir]\ndirectory=/media/timed\n[Option]\nPlayKind=two\nPlay=1\n"
                 "[Caution]\nSpeed=fast\nCycles=3\nFontSize=x\nBackGround=not a colour\n");
    TForm1& f = start();
    // The readable directory alone is enough to end first run and enable Start.
    EXPECT_FALSE(f.FFirstRun);
    EXPECT_TRUE(f.btn_Start->isEnabled());
    EXPECT_EQ(f.FPlayMode, PlayMode::Unset);
    EXPECT_TRUE(f.rb_schOnly->isChecked());
    EXPECT_TRUE(f.chk1->isChecked()); // the mode's radio stayed, so chk1 is enabled
    EXPECT_EQ(f.lbledt3->text(), "/media/timed");
    EXPECT_EQ(f.trckbr1->value(), 20);
    EXPECT_EQ(f.FScrollCycles, 3);
}

TEST_F(SettingsTest, AutoPlayNoteAndTimer)
{
    writeOptions("[Option]\nPlayKind=1\nAuto=3\n");
    // Auto=3 sets auto-play pending, notes it in panel 2 and starts tmr4 with a 10 ms interval.
    TForm1& f = start();
    EXPECT_TRUE(f.FAutoPlayPending);
    EXPECT_EQ(f.StatusPanel(2), "运行时自动播放");
    EXPECT_TRUE(f.chk_autoplay->isChecked());
    EXPECT_TRUE(f.tmr4->enabled());
    EXPECT_EQ(f.tmr4->interval(), 10);
}

TEST_F(SettingsTest, FirstSaveCreatesTheFileAndEnablesStart)
{
    TForm1& f = start();
    // Editing the timed folder enables Save.
    f.lbledt3->setText("/media/timed");
    EXPECT_TRUE(f.btn_Save->isEnabled());
    // The first save writes defaults for what was not set (Access, mode 1 and Play 0000), then
    // enables Start.
    f.btn_SaveClick(f.btn_Save);
    EXPECT_TRUE(dialogs.nothingShown());
    EXPECT_EQ(ReadOption(OptionKeys::Directory), "/media/timed");
    EXPECT_EQ(ReadOption(OptionKeys::DataBaseKind), "Access");
    EXPECT_EQ(ReadOption(OptionKeys::PlayKind), "1");
    EXPECT_EQ(ReadOption(OptionKeys::Play), "0000");
    EXPECT_EQ(f.FPlayMode, PlayMode::TimedList);
    EXPECT_EQ(f.FListKind, 1);
    EXPECT_TRUE(f.btn_Start->isEnabled());
    EXPECT_TRUE(f.pPlay->isEnabled());
    EXPECT_FALSE(f.btn_Save->isEnabled());
    EXPECT_EQ(f.StatusPanel(2), "");
}

TEST_F(SettingsTest, SavingModeOneKeepsTheRotationFolder)
{
    writeOptions("[Dir]\ndirectory=/media/timed\nPlayDir=/media/old\n[Option]\nPlayKind=3\n");
    TForm1& f = start();
    // Mode 1 does not use the rotation folder, so the save leaves PlayDir as it was.
    f.rb_schOnly->setChecked(true);
    f.lbledt_cycle->setText(""); // disabled in mode 1: no error
    f.btn_SaveClick(f.btn_Save);
    EXPECT_TRUE(dialogs.nothingShown());
    EXPECT_EQ(ReadOption(OptionKeys::PlayKind), "1");
    EXPECT_EQ(ReadOption(OptionKeys::PlayDir), "/media/old");
}

TEST_F(SettingsTest, SavingModeTwoWritesOnlyTheListSettings)
{
    // These sections are ones the list save does not touch, and the file must still contain them
    // word for word afterwards.
    const QString others = "[Window]\nShow=1\n[Caution]\nUse=0\nText=abc\n";
    writeOptions("[Option]\nAuto=0\nEnd=1\nDate=\nTime=\nSchedule=\n" + others);
    TForm1& f = start();
    f.lbledt3->setText("/media/timed");
    f.lbledt_cycle->setText("/media/rotation");
    f.rb_BothPlay->setChecked(true);
    f.btn_SaveClick(f.btn_Save);
    EXPECT_TRUE(dialogs.nothingShown());
    EXPECT_EQ(ReadOption(OptionKeys::PlayKind), "2");
    EXPECT_EQ(ReadOption(OptionKeys::PlayDir), "/media/rotation");
    // End reads back as written before, so the Option section keeps keys the list save does not
    // write.
    EXPECT_EQ(ReadOption(OptionKeys::End), "1");
    QFile file(OptionFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(others));
}

TEST_F(SettingsTest, EmptyEnabledFolderIsRefused)
{
    const struct {
        int mode;
        const char* timed;
        const char* rotation;
        const char* focus;
    } cases[] = {{1, "", "", "lbledt3"},
                 {3, "/t", "", "lbledt_cycle"},
                 {2, "", "/r", "lbledt3"},
                 {4, "/t", "", "lbledt_cycle"}};
    // Each case leaves empty a folder the chosen mode needs. The save shows the error and then the
    // A16 notice, moves the focus to the empty edit and creates no file.
    for (const auto& c : cases) {
        // start() runs again for every case, so the record is reset first.
        dialogs.clear();
        TForm1& f = start();
        f.show(); // focus needs a shown window
        f.lbledt3->setText(c.timed);
        f.lbledt_cycle->setText(c.rotation);
        // Indexed by mode number, so slot 0 is empty: rb_schOnly is mode 1 and rb_tcycle is mode
        // 5.
        QRadioButton* radios[] = {nullptr,      f.rb_schOnly,   f.rb_BothPlay,
                                  f.rb_cycOnly, f.rb_tBothPlay, f.rb_tcycle};
        radios[c.mode]->setChecked(true);
        f.btn_SaveClick(f.btn_Save);
        ASSERT_EQ(dialogs.messages().size(), 2u) << c.mode;
        EXPECT_EQ(dialogs.messages()[0].text,
                  GetMessageText("A14", 0) + "\n\n" + GetMessageText("A141", 0));
        EXPECT_EQ(dialogs.messages()[0].caption, GetMessageText("A242", 0));
        EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Error);
        EXPECT_EQ(dialogs.messages()[1].text, GetMessageText("A16", 0));
        EXPECT_EQ(dialogs.messages()[1].caption, GetMessageText("A243", 0));
        EXPECT_EQ(dialogs.messages()[1].icon, MessageIcon::Information);
        // A missing focus widget compares as an empty name.
        EXPECT_EQ(f.focusWidget() ? f.focusWidget()->objectName() : QString(), c.focus) << c.mode;
        EXPECT_FALSE(QFileInfo::exists(OptionFilePath()));
    }
}

TEST_F(SettingsTest, SqlServerWithoutLoginIsRefusedAndTheLocalListSelectedAgain)
{
    writeOptions("[Dir]\ndirectory=/t\n[Option]\nPlayKind=1\n");
    TForm1& f = start();
    // Choosing SQL Server enables the login edit.
    f.rb2->setChecked(true);
    EXPECT_TRUE(f.lbledt1->isEnabled());
    f.lbledt4->setText("server");
    // A server without a login is refused with A15 and then A16. rb1 is selected again, its login
    // edit is disabled, and no server is saved.
    f.btn_SaveClick(f.btn_Save);
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[0].text,
              GetMessageText("A15", 0) + "\n\n" + GetMessageText("A151", 0));
    EXPECT_EQ(dialogs.messages()[1].text, GetMessageText("A16", 0));
    EXPECT_TRUE(f.rb1->isChecked());
    EXPECT_FALSE(f.lbledt1->isEnabled());
    EXPECT_EQ(ReadOption(OptionKeys::DataBaseServer), "");
}

TEST_F(SettingsTest, SqlServerPasswordStaysOutOfTheOptionFile)
{
    writeOptions("[Dir]\ndirectory=/t\n[Option]\nPlayKind=1\n");
    {
        // This first window is used only inside the block; the checks below run against the file
        // it saved.
        TForm1& f = start();
        EXPECT_EQ(f.lbledt2->echoMode(), QLineEdit::Password);
        f.rb2->setChecked(true);
        f.lbledt4->setText("10.0.0.5");
        f.lbledt1->setText("player");
        f.lbledt2->setText("s3cret;x");
        f.btn_SaveClick(f.btn_Save);
        EXPECT_TRUE(dialogs.nothingShown());
        EXPECT_EQ(f.FListKind, 2);
    }
    QFile file(OptionFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray options = file.readAll();
    // The password stays out of option.ini, while the list kind is saved there as SQL.
    EXPECT_FALSE(options.contains("s3cret"));
    EXPECT_TRUE(options.contains("kind=SQL"));
    // No group or other read or write bit may be set on the password file.
    EXPECT_EQ(QFileInfo(SqlServerPasswordPath()).permissions()
                  & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    // A new start reads the password back into its edit and builds the SQL Server connection
    // string from all three values.
    TForm1& again = start();
    EXPECT_EQ(again.lbledt2->text(), "s3cret;x");
    EXPECT_EQ(again.con1.connectionString(),
              SqlServerConnectionString("10.0.0.5", "player", "s3cret;x"));
    // The password reads back whole from the connection string.
    const ConnectionString settings(again.con1.connectionString());
    // The semicolon inside the password does not split it when the string is parsed.
    EXPECT_EQ(settings.value("Password"), "s3cret;x");
    EXPECT_EQ(settings.value("Data Source"), "10.0.0.5");
    EXPECT_EQ(settings.value("Initial Catalog"), "play");
}

TEST_F(SettingsTest, ModeChangeDuringPlaybackRefused)
{
    writeOptions("[Dir]\ndirectory=/t\nPlayDir=/r\n[Option]\nPlayKind=1\n");
    TForm1& f = start();
    f.ShowPlaybackState(TForm1::PlaybackState::Playing);
    // The No answer keeps playback and the mode in force: rb_schOnly turns red, Save is enabled,
    // and panel 2 asks for a save.
    dialogs.answerMessage(MessageAnswer::No);
    f.rb_cycOnly->setChecked(true);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.lastMessage().text, GetMessageText("A12", 0));
    EXPECT_EQ(dialogs.lastMessage().caption, GetMessageText("A246", 0));
    EXPECT_EQ(dialogs.lastMessage().buttons, MessageButtons::YesNo);
    EXPECT_TRUE(FontIsRed(f.rb_schOnly));
    EXPECT_TRUE(f.btn_Save->isEnabled());
    EXPECT_EQ(f.StatusPanel(2), "请及时保存设置");
    EXPECT_EQ(f.FPlayMode, PlayMode::TimedList);
    EXPECT_TRUE(f.chk1->isEnabled()) << "the boxes keep the mode in force";
    EXPECT_EQ(f.grp5->title(), "即将播放"); // relabelled for mode 3
    EXPECT_TRUE(f.lbl_Nid->isVisibleTo(&f));

    f.rb_schOnly->setChecked(true); // the mode in force again
    // This clears the red mark, disables Save and empties panel 2.
    EXPECT_FALSE(FontIsRed(f.rb_schOnly));
    EXPECT_FALSE(f.btn_Save->isEnabled());
    EXPECT_EQ(f.StatusPanel(2), "");

    // A save while playing asks first; No saves nothing.
    dialogs.answerMessage(MessageAnswer::No); // playback goes on
    f.rb_cycOnly->setChecked(true);
    dialogs.clear();
    dialogs.answerMessage(MessageAnswer::No);
    // The save asks A13 first, and the No answer leaves PlayKind at 1.
    f.btn_SaveClick(f.btn_Save);
    EXPECT_EQ(dialogs.lastMessage().text, GetMessageText("A13", 0));
    EXPECT_EQ(dialogs.lastMessage().caption, GetMessageText("A241", 0));
    EXPECT_EQ(ReadOption(OptionKeys::PlayKind), "1");
}

TEST_F(SettingsTest, ListSourceChangeDuringPlaybackRefused)
{
    writeOptions("[Dir]\ndirectory=/t\n[Option]\nPlayKind=1\n");
    TForm1& f = start();
    f.ShowPlaybackState(TForm1::PlaybackState::Playing);
    // The same No answer for the list source: A2 is asked, and rb1, the source in force, is marked
    // red.
    dialogs.answerMessage(MessageAnswer::No);
    f.rb2->setChecked(true);
    EXPECT_EQ(dialogs.lastMessage().text, GetMessageText("A2", 0));
    EXPECT_TRUE(FontIsRed(f.rb1));
    // Once playback has stopped, selecting rb1 again clears the mark and disables Save.
    f.ShowPlaybackState(TForm1::PlaybackState::Stopped);
    f.rb1->setChecked(true);
    EXPECT_FALSE(FontIsRed(f.rb2));
    EXPECT_FALSE(f.btn_Save->isEnabled());
}

TEST_F(SettingsTest, ChosenFolderAsksForASave)
{
    writeOptions("[Option]\nPlayKind=2\n");
    TForm1& f = start();
    // The first folder request gets /media/new, and the next one is cancelled.
    dialogs.answerFolder("/media/new").cancelNextFolder();
    // btn_Open1 fills the rotation folder and asks for a save.
    f.btn_OpenClick(f.btn_Open1);
    EXPECT_EQ(dialogs.folderRequests().back().title, "指定媒体文件所在位置");
    EXPECT_EQ(f.lbledt_cycle->text(), "/media/new");
    EXPECT_TRUE(f.btn_Save->isEnabled());
    EXPECT_EQ(f.StatusPanel(2), "请及时保存设置");
    // btn_Open with a cancelled dialog leaves the timed folder empty.
    f.btn_OpenClick(f.btn_Open);
    EXPECT_EQ(f.lbledt3->text(), "");
}

TEST(PlayModeTables, OptionBoxesAndLabels)
{
    // Each checked box writes its 1-based position and each unchecked box a 0, so true, false,
    // true, false gives 1030.
    EXPECT_EQ(PlayOptionsText({true, false, true, false}), "1030");
    EXPECT_EQ(PlayOptionsText({false, false, false, false}), "0000");
    // Mode 5 enables all boxes except chk1.
    const OptionBoxStates mode5 = OptionBoxesEnabledFor(PlayMode::SlotRotation);
    EXPECT_EQ(mode5, (OptionBoxStates{false, true, true, true}));
    for (const PlayMode mode : kPlayModes) {
        const int number = PlayModeNumber(mode);
        const OptionBoxStates on = OptionBoxesEnabledFor(mode);
        EXPECT_EQ(on[1], on[3]) << "chk_random goes with chk2 in mode " << number;
        const ModeLabels labels = ModeLabelsFor(mode);
        // Every mode uses the timed folder except 3 and 5, and every mode uses the rotation folder
        // except 1.
        EXPECT_EQ(labels.timedFolder, number != 3 && number != 5);
        EXPECT_EQ(labels.rotationFolder, number != 1);
    }
}

TEST(PlayModeTables, StoredNumbers)
{
    // Numbers 1 to 5 map to modes and back unchanged.
    for (int number = 1; number <= 5; ++number)
        EXPECT_EQ(PlayModeNumber(PlayModeOfNumber(number)), number);
    EXPECT_EQ(PlayModeOfNumber(3), PlayMode::Rotation);
    // A number that names no mode reads as none; the number is kept in a signed byte.
    for (const int number : {0, 6, -1, 127, 256})
        EXPECT_EQ(PlayModeOfNumber(number), PlayMode::Unset) << number;
    // 257 stored in a signed byte wraps to 1, so it reads as TimedList. 256 wraps to 0 and 127
    // stays 127, and both read as no mode.
    EXPECT_EQ(PlayModeOfNumber(257), PlayMode::TimedList);
    EXPECT_EQ(PlayModeNumber(PlayMode::Unset), 0);
}

} // namespace
