// The list manager's main window driven through its handlers: start-up, page switch, clock,
// commands and the language switch.
#include "MainFormFixture.h"

#include "DataConnection.h"
#include "DataSet.h"
#include "InterfaceLanguage.h"
#include "LanguageText.h"
#include "ListManagerKeys.h"
#include "ProfileString.h"

#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <sys/stat.h>

// With no language.ini written, the form starts without a message, with an empty window title,
// language 0 and the design's texts.
TEST_F(MainFormTest, StartsWithoutLanguageIniOnBuiltInTexts)
{
    writeDatabase(0);
    TMainForm& f = start();
    EXPECT_TRUE(dialogs.nothingShown()) << dialogs.log().join("\n").toStdString();
    EXPECT_EQ(f.windowTitle(), "");
    EXPECT_EQ(f.FLanguage, 0);
    EXPECT_TRUE(f.mm_CS->isChecked());
    EXPECT_EQ(f.strngrd1->gridModel()->Title(0), "");
    EXPECT_EQ(f.pgc1->tabText(0), "自动创建全定时播放列表");
    EXPECT_EQ(f.lbl1->text(), "列表开始时刻："); // the design's text, not the key's default
    // The timer handler is called directly, so panel 3 is filled without waiting; only its first
    // character is checked.
    f.tmr1Timer();
    EXPECT_FALSE(f.StatusPanel(3).isEmpty());
    EXPECT_TRUE(f.StatusPanel(3).at(0).isDigit()) << f.StatusPanel(3).toStdString();
    EXPECT_EQ(f.strngrd1->columnWidth(2), 250);
    EXPECT_FALSE(f.pm_Del->isEnabled());
}

// Choice "1" selects language 1: the title comes from FInfoText[0], and tab and panel texts come
// from the traditional file.
TEST_F(MainFormTest, StartsInTheStoredLanguage)
{
    writeDatabase(1);
    writeLanguageChoice("1");
    TMainForm& f = start();
    EXPECT_EQ(f.FLanguage, 1);
    EXPECT_TRUE(f.mm_CT->isChecked());
    EXPECT_EQ(f.windowTitle(), f.FInfoText[0]);
    EXPECT_FALSE(f.windowTitle().isEmpty());
    EXPECT_EQ(QCoreApplication::applicationName(), "播放列表管理軟體");
    const QString traditionalTab = GetLanguageText("TAB", "B1", "x", kCaptionBuffer, 1);
    EXPECT_EQ(f.pgc1->tabText(0), traditionalTab);
    // The traditional title of grid column 2 begins with 19 spaces.
    EXPECT_TRUE(f.strngrd1->gridModel()->Title(2).startsWith(QString(19, u' ')));
    // The simplified menu item takes its text from the language 0 file even while the interface is
    // in language 1.
    EXPECT_EQ(f.mm_CS->text(), GetLanguageText("Language", "language", "x", 20, 0));
    f.tmr1Timer();
    EXPECT_TRUE(f.StatusPanel(3).startsWith(f.FStatusText[2]));
    EXPECT_FALSE(f.FStatusText[2].isEmpty());
}

// Choice "2" is neither 0 nor 1: FLanguage falls back to 0 and controls take the keys' defaults,
// yet the application name is the same one as under choice 1.
TEST_F(MainFormTest, OtherLanguageNumberAppliesDefaultsAndChecksNeither)
{
    writeDatabase(0);
    writeLanguageChoice("2");
    TMainForm& f = start();
    EXPECT_EQ(f.FLanguage, 0);
    EXPECT_EQ(f.pgc1->tabText(1), "手动创建全定时播放/插播列表");
    EXPECT_EQ(f.lbl1->text(), "列表开始时间："); // the key's default
    EXPECT_EQ(QCoreApplication::applicationName(), "播放列表管理軟體");
}

TEST_F(MainFormTest, AppendRadiosFollowTheStoredList)
{
    // Passes with 0 and 3 stored rows; the append radios are enabled only when rows exist. The
    // form is reset and play.mdb removed so that the next pass starts over.
    for (int rows : {0, 3}) {
        writeDatabase(rows);
        TMainForm& f = start();
        EXPECT_EQ(f.rb_addauto->isEnabled(), rows > 0) << rows;
        EXPECT_EQ(f.rb_addmanual->isEnabled(), rows > 0) << rows;
        EXPECT_TRUE(f.con1->connected());
        form.reset();
        QFile::remove(folder.path("play.mdb"));
    }
}

// No database is written: start shows exactly one error naming play.mdb, leaves rb_addauto enabled
// and caps csedt1 at 1.
TEST_F(MainFormTest, MissingDatabaseShowsOneErrorAndTheWindowOpens)
{
    writeLanguageChoice("0");
    TMainForm& f = start();
    ASSERT_EQ(dialogs.messages().size(), 1u) << dialogs.log().join("\n").toStdString();
    EXPECT_EQ(dialogs.lastMessage().icon, MessageIcon::Error);
    EXPECT_TRUE(dialogs.lastMessage().text.contains("play.mdb"));
    EXPECT_TRUE(f.rb_addauto->isEnabled());
    EXPECT_EQ(f.csedt1->maximum(), 1);
    EXPECT_FALSE(f.con1->connected());
    // The texts were applied before the failing step.
    EXPECT_EQ(f.windowTitle(), f.FInfoText[0]);
}

// Folder names that a connection string written without quotes cuts or misreads.
TEST_F(MainFormTest, AProgramFolderWithSeparatorsInItsNameOpensItsList)
{
    // Each name holds a separator, a quote, braces or a leading space; every pass builds prog with
    // three rows below it and points the program folder there for that pass.
    const char* const names[] = {"media;ads", "a=b c", "it's \"x\"", "{x};y='z'", " lead;"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const QString program = folder.path(QString::fromUtf8(name) + "/prog");
        ASSERT_TRUE(QDir().mkpath(program));
        WritePlayDatabase(program + "/play.mdb", 3);
        ScopedProgramFolder inThere(program);
        TMainForm& f = start();
        EXPECT_TRUE(dialogs.nothingShown()) << dialogs.log().join("\n").toStdString();
        EXPECT_TRUE(f.con1->connected());
        EXPECT_TRUE(f.rb_addauto->isEnabled());
        showPage(f.ts_modify);
        EXPECT_EQ(f.tbl1->recordCount(), 3);
        // The form is reset before ScopedProgramFolder goes out of scope, so the next pass starts
        // a new form over its own folder.
        form.reset();
    }
}

// A folder or a pipe under the name play.mdb is said to be one, in the language chosen.
TEST_F(MainFormTest, ANameThatIsNoFileSaysWhatItIs)
{
    // The message is compared with the cleaned path, so the expected text is built from it.
    const QString file = QDir::cleanPath(folder.path("play.mdb"));
    const struct {
        const char* language;
        bool pipe;
        const char* before; // the words before the file's name and after it
        const char* after;
    } cases[] = {
        {"0", false, "“", "”是一个文件夹，不是数据库文件"},
        {"1", false, "「", "」是一個資料夾，不是資料庫檔案"},
        {"0", true, "“", "”是一个命名管道（FIFO），不是数据库文件"},
        {"1", true, "「", "」是一個具名管道（FIFO），不是資料庫檔案"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        // The same name alternates between folder and pipe, so whatever the last case left is
        // removed first.
        QFile::remove(file);
        QDir(file).removeRecursively();
        if (c.pipe)
            ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        else
            ASSERT_TRUE(QDir().mkpath(file));
        writeLanguageChoice(c.language);
        dialogs.clear();
        start();
        ASSERT_EQ(dialogs.messages().size(), 1u) << dialogs.log().join("\n").toStdString();
        // The message is the opening quote, the full path, then the closing quote and the words
        // after it.
        EXPECT_EQ(dialogs.lastMessage().text.toStdString(),
                  c.before + file.toStdString() + c.after);
        EXPECT_FALSE(form->con1->connected());
        form.reset();
    }
    // The last case started in language 1, so language 0 is set back for later tests.
    SetInterfaceLanguage(0);
}

TEST_F(MainFormTest, PageSwitchOpensAndClosesTheTables)
{
    writeDatabase(4);
    TMainForm& f = start();
    // The manual page clears FAutoGridActive and closes the connection; panel 0 takes the text of
    // tab 1.
    showPage(f.ts_manual);
    EXPECT_EQ(f.FAutoGridActive, 0);
    EXPECT_FALSE(f.con1->connected());
    EXPECT_EQ(f.StatusPanel(0), f.pgc1->tabText(1));

    // The query page opens the connection and tbl1 sorted by index; csedt2's maximum equals the
    // four stored rows.
    showPage(f.ts_modify);
    EXPECT_TRUE(f.con1->connected());
    EXPECT_TRUE(f.tbl1->active());
    EXPECT_EQ(f.csedt2->maximum(), 4);
    EXPECT_EQ(f.tbl1->sort(), "index");
    EXPECT_EQ(f.FAutoGridActive, 0); // stays as it was

    // The auto page sets FAutoGridActive to 1 and closes both table and connection; coming back
    // reopens the table.
    showPage(f.ts_auto);
    EXPECT_EQ(f.FAutoGridActive, 1);
    EXPECT_FALSE(f.tbl1->active());
    EXPECT_FALSE(f.con1->connected());
    showPage(f.ts_modify);
    EXPECT_TRUE(f.tbl1->active());
    EXPECT_TRUE(dialogs.nothingShown());
}

TEST_F(MainFormTest, RotationPageProposesASlotFromNow)
{
    writeDatabase(0);
    TMainForm& f = start();
    showPage(f.ts_order);
    EXPECT_TRUE(f.con1->connected());
    // dtp2 is one hour after dtp1: 23:30 plus an hour wraps past midnight to 0:30.
    EXPECT_EQ(f.dtp1->time(), QTime(23, 30, 0));
    EXPECT_EQ(f.dtp2->time(), QTime(0, 30, 0));
}

TEST_F(MainFormTest, PageSwitchSetsThePopupByThePageGrid)
{
    writeDatabase(0);
    TMainForm& f = start();
    // A file in row 1 of strngrd2 enables Delete on the manual page; the auto page's empty grid
    // disables select all.
    f.strngrd2->SetCells(kColFile, 1, "a.mpg");
    showPage(f.ts_manual);
    EXPECT_TRUE(f.pm_Del->isEnabled());
    showPage(f.ts_auto);
    EXPECT_FALSE(f.pm_sAll->isEnabled());
}

TEST_F(MainFormTest, PageSwitchWithoutDatabaseShowsTheErrorAndGoesOn)
{
    writeLanguageChoice("0");
    TMainForm& f = start();
    dialogs.clear();
    // With no database, showing the query page gives one error, and panel 0 still takes the text
    // of tab 3.
    showPage(f.ts_modify);
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(f.StatusPanel(0), f.pgc1->tabText(3));
}

TEST_F(MainFormTest, LanguageSwitchCarriesTheHintsOver)
{
    writeDatabase(0);
    writeLanguageChoice("0");
    TMainForm& f = start();
    // fllst1Click sets panel 1 to its hint and leaves panel 2 empty; after the switch, panel 1
    // shows the language 1 text, panel 2 stays empty, panel 0 keeps its hand-set text, and choice
    // "1" is stored in language.ini.
    f.fllst1Click();
    EXPECT_EQ(f.StatusPanel(1), f.FStatusText[1]);
    EXPECT_EQ(f.StatusPanel(2), "");
    f.SetStatusPanel(0, "page");
    f.mm_CT->trigger();
    EXPECT_EQ(f.FLanguage, 1);
    EXPECT_TRUE(f.mm_CT->isChecked());
    EXPECT_EQ(f.StatusPanel(1), GetLanguageText("STATUS", "B2", "x", kCaptionBuffer, 1));
    EXPECT_EQ(f.StatusPanel(2), "");
    EXPECT_EQ(f.StatusPanel(0), "page");
    EXPECT_EQ(f.windowTitle(), "VeskorLumarra【列表管理】");
    EXPECT_EQ(GetPrivateProfileString("Language", "language", "", 4, folder.path("language.ini")),
              "1");
}

TEST_F(MainFormTest, FirstSwitchWithoutLanguageFillsEmptyPanelsAndWritesTheFile)
{
    writeDatabase(0);
    TMainForm& f = start();
    f.mm_CS->trigger();
    // The kept hints were empty, as were the panels: both panels now show their hint.
    EXPECT_EQ(f.StatusPanel(1), f.FStatusText[1]);
    EXPECT_EQ(f.StatusPanel(2), f.FStatusText[0]);
    EXPECT_FALSE(f.FStatusText[0].isEmpty());
    // The first switch stores choice "0" in language.ini, which was not written before the start.
    EXPECT_EQ(GetPrivateProfileString("Language", "language", "", 4, folder.path("language.ini")),
              "0");
}

TEST_F(MainFormTest, LaunchAndHelpCommandsAskForMissingFiles)
{
    writeDatabase(0);
    TMainForm& f = start();
    ScopedSystemMajorVersion classic(5);
    // Cancelling the open-file request for the player leaves an information message whose text is
    // also kept in FMessageText.
    dialogs.cancelNextOpenFile();
    f.mni_playerClick();
    ASSERT_EQ(dialogs.openFileRequests().size(), 1u);
    EXPECT_EQ(dialogs.openFileRequests()[0].fileName, "Brenvik");
    EXPECT_EQ(dialogs.lastMessage().icon, MessageIcon::Information);
    EXPECT_EQ(f.FMessageText, dialogs.lastMessage().text);

    dialogs.clear();
    dialogs.cancelNextOpenFile();
    // Cancelling the help file's request shows one message, with text B14 and caption A245 read in
    // language 0.
    f.mm_HelpClick();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.lastMessage().text, GetLanguageText("MESSAGE", "B14", "x", 250, 0));
    EXPECT_EQ(dialogs.lastMessage().caption, GetLanguageText("MESSAGE", "A245", "x", 250, 0));
}

TEST_F(MainFormTest, EveryTargetOfTheKeyTableIsOnTheForm)
{
    writeDatabase(0);
    TMainForm& f = start();
    // Every target in the key table must name a child of the form; targets with '[' are kept texts
    // and are skipped, and for a ".title" target only the part before the first dot is looked up.
    for (const LanguageKeyRow& row : MainFormKeyTable()) {
        for (const QString& target : row.targets) {
            if (target.contains(u'['))
                continue; // a kept text
            const QString name =
                target.contains(QLatin1String(".title")) ? target.section(u'.', 0, 0) : target;
            EXPECT_NE(f.findChild<QObject*>(name), nullptr) << target.toStdString();
        }
    }
    // And each takes its text: a key applied in the traditional file changes the control.
    f.mm_CT->trigger();
    EXPECT_EQ(f.lbledt2Label->text(), GetLanguageText("LABLE", "B15", "x", 70, 1));
    EXPECT_EQ(f.grp12->title(), GetLanguageText("GROUP", "B8", "x", 70, 1));
    EXPECT_EQ(f.btn_ordertest->text(), f.FInfoText[3]);
}
