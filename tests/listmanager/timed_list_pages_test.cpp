// The automatic and the manual page driven through their handlers, with real clips: adding,
// replacing and inserting files, the fill and the recomputation with their boxes, the week
// boxes, the append-mode check, repeating the manual list, and the test playback family.
#include "TimedListFixture.h"

#include "DataSet.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>

namespace {

const QString kAutoDurationError = QStringLiteral(
    "获取媒体播放时长出错，请检查媒体文件是否损坏或通过修改文件名以使本软件获取相关信息！\n\n"
    "提示：请参考帮助文档中关于自动创建模式下对文件名的要求进行修改文件名！");
const QString kManualDurationError = QStringLiteral(
    "自动获取媒体播放时长出错！请检查媒体文件是否损坏或手动设定每一媒体的起播时刻！");

QStringList RowCells(const PreviewGrid* grid, int32_t row)
{
    QStringList cells;
    for (int col = 0; col < kPreviewColumns; ++col)
        cells << grid->Cells(col, row);
    return cells;
}

} // namespace

class TimedListPages : public TimedListTest {
protected:
    void SetUp() override
    {
        addClip(QStringLiteral("spot003000.mp3"));
        addClip(QStringLiteral("clip.mp3"));
        addClip(QStringLiteral("clip.avi"), QStringLiteral("clip.avi"));
        addClip(QStringLiteral("broken.mp3"), QStringLiteral("broken.mp3"));
    }
};

TEST_F(TimedListPages, AutoPageAddsReplacesAndInsertsWithDurations)
{
    TMainForm& f = startWith(0);
    f.dtp_autostart->setTime(QTime(8, 0, 0));
    select(f.fllst1, "spot003000.mp3"); // the duration from the name
    f.btn_aaddClick();
    EXPECT_EQ(RowCells(f.strngrd1, 1),
              QStringList({"1", "8:00:00", "spot003000.mp3", "00:30:00", "", ""}));
    for (QPushButton* b : {f.btn1, f.btn_Replace, f.btn_Insert, f.btn_Preview, f.btn_amake})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(f.pm_Del->isEnabled());
    select(f.fllst1, "clip.avi"); // from the player
    f.btn_aaddClick();
    EXPECT_EQ(RowCells(f.strngrd1, 2), QStringList({"2", "", "clip.avi", "00:00:01", "", ""}));
    EXPECT_EQ(f.FAutoRow, 2);
    EXPECT_EQ(f.csedt1->maximum(), 2);
    EXPECT_TRUE(dialogs.nothingShown());

    select(f.fllst1, "broken.mp3"); // neither: the box, and no row
    f.btn_aaddClick();
    EXPECT_EQ(dialogs.lastMessage().text, kAutoDurationError);
    EXPECT_EQ(dialogs.lastMessage().caption, "错误");
    EXPECT_EQ(f.strngrd1->RowCount(), 3);

    // Insert at a row with a caption: the caption moves down and shows on the new row too.
    f.strngrd1->SetCells(kColCaption, 2, "cap");
    f.strngrd1->SetCells(kColMute, 2, kMuteMark);
    f.FAutoRow = 2;
    select(f.fllst1, "clip.mp3");
    f.btn_InsertClick();
    EXPECT_EQ(RowCells(f.strngrd1, 2), QStringList({"2", "", "clip.mp3", "00:00:01", "", "cap"}));
    EXPECT_EQ(RowCells(f.strngrd1, 3),
              QStringList({"3", "", "clip.avi", "00:00:01", kMuteMark, "cap"}));
    EXPECT_EQ(f.csedt1->maximum(), 3);

    // Replace keeps start and caption and clears the mark.
    f.strngrd1->SetCells(kColMute, 1, kMuteMark);
    f.FAutoRow = 1;
    select(f.fllst1, "clip.mp3");
    f.btn_ReplaceClick();
    EXPECT_EQ(RowCells(f.strngrd1, 1),
              QStringList({"1", "8:00:00", "clip.mp3", "00:00:01", "", ""}));

    // Replace with no file selected: the box, then name and duration become empty.
    dialogs.clear();
    select(f.fllst1, "");
    f.btn_ReplaceClick();
    EXPECT_EQ(dialogs.messageTexts(), QStringList({kAutoDurationError}));
    EXPECT_EQ(RowCells(f.strngrd1, 1), QStringList({"1", "8:00:00", "", "", "", ""}));

    // Go to a row: a cell selection of that row.
    f.csedt1->setValue(3);
    f.btn1Click();
    EXPECT_EQ(f.FAutoRow, 3);
}

TEST_F(TimedListPages, FillAndRecomputeShowTheirBoxes)
{
    TMainForm& f = startWith(0);
    f.btn_amake->setEnabled(false);
    // A pool of zero durations would never end: refused, nothing changes.
    fillGrid(f.strngrd1, {""});
    f.strngrd1->SetCells(kColDuration, 1, "00:00:00");
    f.btn_PreviewClick();
    EXPECT_EQ(dialogs.lastMessage().text, message("B4") + "\n" + message("B41"));
    EXPECT_EQ(dialogs.lastMessage().caption, message("A245"));
    EXPECT_EQ(f.strngrd1->Cells(kColStart, 1), "");
    EXPECT_FALSE(f.btn_amake->isEnabled());

    // Across midnight a start that cannot be computed gives the box, then the row without a
    // start ends the fill with the conversion report.
    dialogs.clear();
    fillGrid(f.strngrd1, {"", ""});
    f.strngrd1->SetCells(kColDuration, 1, "00:99:99");
    f.dtp_autostart->setTime(QTime(22, 0, 0));
    f.dtp_autoend->setTime(QTime(1, 0, 0));
    f.btn_PreviewClick();
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[0].caption, message("A245"));
    EXPECT_EQ(dialogs.messages()[1].text, "“”不是有效的时间");
    EXPECT_FALSE(f.btn_amake->isEnabled());

    // A good fill enables the writer and follows the rows in the row-number box.
    dialogs.clear();
    fillGrid(f.strngrd1, {""});
    f.strngrd1->SetCells(kColDuration, 1, "01:00:00");
    f.btn_PreviewClick();
    EXPECT_TRUE(dialogs.nothingShown());
    EXPECT_EQ(f.strngrd1->RowCount(), 4); // 22:00, 23:00, 0:00
    EXPECT_EQ(f.csedt1->maximum(), 3);
    EXPECT_TRUE(f.btn_amake->isEnabled());

    // Recompute: from a row without a start, the box under "错误" on the automatic page and
    // under A245 on the manual one.
    f.strngrd1->SetCells(kColStart, 2, "");
    f.FAutoRow = 2;
    f.btn2Click();
    EXPECT_EQ(dialogs.lastMessage().caption, "错误");
    fillGrid(f.strngrd2, {"8:00:00", "", ""});
    f.FManualRow = 1;
    f.btn8Click();
    EXPECT_EQ(f.strngrd2->Cells(kColStart, 2), "8:10:00");
    EXPECT_EQ(f.strngrd2->Cells(kColStart, 3), "8:20:00");
    f.FManualRow = 0;
    f.btn8Click();
    EXPECT_EQ(dialogs.lastMessage().caption, message("A245"));
}

TEST_F(TimedListPages, ButtonsAreEnabledAtStartAndWorkOnAnEmptyGrid)
{
    TMainForm& f = startWith(0);
    for (QPushButton* b : {f.btn1, f.btn_Replace, f.btn_Insert, f.btn_Preview, f.btn_amake,
                           f.btn_Rpcycle, f.btn_Incycle, f.btn_Playtimes, f.btn_manul})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(f.pm_Del->isEnabled());

    // The fill on an empty grid writes the list start into row 1 and ends on its missing
    // duration with the conversion report.
    f.dtp_autostart->setTime(QTime(8, 0, 0));
    f.btn_PreviewClick();
    EXPECT_EQ(dialogs.messageTexts(), QStringList({"“”不是有效的时间"}));
    EXPECT_EQ(f.strngrd1->Cells(kColStart, 1), "8:00:00");
    EXPECT_EQ(f.strngrd1->RowCount(), 2);

    // The writer on an empty grid: the B5 box, nothing stored.
    dialogs.clear();
    f.btn_amakeClick();
    EXPECT_EQ(dialogs.messageTexts(), QStringList({message("B5")}));
    dialogs.clear();
    f.btn_manulClick();
    EXPECT_EQ(dialogs.messageTexts(), QStringList({message("B5")}));
}

TEST_F(TimedListPages, WeekBoxesFollowEachOther)
{
    TMainForm& f = startWith(0);
    f.chk_amon->setChecked(true);
    f.chk_asun->setChecked(true);
    EXPECT_FALSE(f.chk_aweek->isChecked());
    f.chk_aweek->setChecked(true);
    EXPECT_TRUE(f.chk_aweek->isChecked());
    EXPECT_FALSE(f.chk_amon->isChecked());
    EXPECT_FALSE(f.chk_asun->isChecked());
    f.chk_aweek->setChecked(false); // by hand: nothing else changes
    EXPECT_FALSE(f.chk_amon->isChecked());
    f.chk_mwed->setChecked(true);
    EXPECT_FALSE(f.chk_maweek->isChecked());
    EXPECT_FALSE(f.chk_aweek->isChecked()); // the pages keep their own boxes
}

TEST_F(TimedListPages, AppendCheckComparesTheBoxesWithTheStoredList)
{
    struct Case {
        const char* name;
        int storedRows;   // every-day rows
        bool weekdayList; // stored as a weekday list instead
        bool checkMonday; // else all week
        bool clicked;
        QString expectedKey; // first key of the box, empty for none
    };
    const std::vector<Case> cases = {
        {"empty table, weekday boxes, run by the writer", 0, false, true, false, "B23"},
        {"every-day list, weekday boxes", 2, false, true, true, "B23"},
        {"weekday list, all week", 2, true, false, true, "B231"},
        {"every-day list, all week, clicked", 2, false, false, true, "B24"},
        {"weekday list, Monday, run by the writer", 2, true, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeDatabase(c.storedRows);
        if (c.weekdayList) {
            sqlite3* db = nullptr;
            sqlite3_open(QFile::encodeName(folder.path("play.mdb")).constData(), &db);
            sqlite3_exec(db, "update playad set \"index\" = \"index\" + 2000000", nullptr, nullptr,
                         nullptr);
            sqlite3_close(db);
        }
        writeLanguageChoice("0");
        TMainForm& f = start();
        dialogs.clear();
        for (bool manual : {false, true}) {
            QCheckBox* monday = manual ? f.chk_mmon : f.chk_amon;
            QRadioButton* append = manual ? f.rb_addmanual : f.rb_addauto;
            QRadioButton* fresh = manual ? f.rb_newmanual : f.rb_newauto;
            (manual ? f.chk_maweek : f.chk_aweek)->setChecked(!c.checkMonday);
            monday->setChecked(c.checkMonday);
            append->setChecked(true);
            if (manual)
                f.rb_addmanualClick(c.clicked ? append : nullptr);
            else
                f.rb_addautoClick(c.clicked ? append : nullptr);
            if (c.expectedKey.isEmpty()) {
                EXPECT_TRUE(dialogs.nothingShown());
                continue;
            }
            const MessageBoxRequest& box = dialogs.lastMessage();
            const bool warning = c.expectedKey != "B24";
            const QString second = warning ? "B232" : "B241";
            EXPECT_EQ(box.text,
                      message(c.expectedKey.toLatin1()) + "\n\n" + message(second.toLatin1()));
            EXPECT_EQ(box.caption, warning ? "警告" : "注意");
            EXPECT_EQ(box.icon, warning ? MessageIcon::Warning : MessageIcon::Information);
            EXPECT_TRUE(box.topmost);
            EXPECT_EQ(fresh->isChecked(), warning);
            dialogs.clear();
        }
        EXPECT_TRUE(f.tbl1->active());
        EXPECT_EQ(f.tbl1->sort(), "index");
    }
}

TEST_F(TimedListPages, ManualPageAddsWithPlayerDurationsAndMuteBox)
{
    TMainForm& f = startWith(0);
    f.btn_AddcycleClick(); // no file selected: nothing at all
    EXPECT_TRUE(dialogs.nothingShown());
    EXPECT_TRUE(f.strngrd2->IsEmpty());

    f.chk_mute->setChecked(true);
    select(f.fllst2, "spot003000.mp3"); // the name is not read here
    f.btn_AddcycleClick();
    EXPECT_EQ(RowCells(f.strngrd2, 1),
              QStringList({"1", "", "spot003000.mp3", "00:00:01", kMuteMark, ""}));
    for (QPushButton* b : {f.btn_Rpcycle, f.btn_Incycle, f.btn_Playtimes, f.btn_manul})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    f.chk_mute->setChecked(false);
    EXPECT_EQ(f.strngrd2->Cells(kColMute, 1), kMuteMark);

    select(f.fllst2, "broken.mp3"); // the box, and the row with an empty duration
    f.btn_AddcycleClick();
    EXPECT_EQ(dialogs.messageTexts(), QStringList({kManualDurationError}));
    EXPECT_EQ(RowCells(f.strngrd2, 2), QStringList({"2", "", "broken.mp3", "", "", ""}));
    EXPECT_EQ(f.FManualRow, 2);

    // Insert at the muted row with the box unchecked: the new row keeps the mark.
    f.FManualRow = 1;
    select(f.fllst2, "clip.mp3");
    f.btn_IncycleClick();
    EXPECT_EQ(RowCells(f.strngrd2, 1),
              QStringList({"1", "", "clip.mp3", "00:00:01", kMuteMark, ""}));
    EXPECT_EQ(f.strngrd2->Cells(kColFile, 2), "spot003000.mp3");
    // Replace with the box checked sets the mark; unchecked keeps it.
    f.FManualRow = 3;
    f.chk_mute->setChecked(true);
    f.btn_RpcycleClick();
    EXPECT_EQ(RowCells(f.strngrd2, 3),
              QStringList({"3", "", "clip.mp3", "00:00:01", kMuteMark, ""}));
}

// An MP3 without a Xing header, as most encoders write one at a constant bit rate: the
// player knows its length as soon as it has opened it.
TEST_F(TimedListPages, BothPagesReadTheLengthOfAnMp3WithoutHeader)
{
    addClip(QStringLiteral("song.mp3"), QStringLiteral("cbr.mp3"));
    TMainForm& f = startWith(0);
    select(f.fllst1, "song.mp3");
    f.btn_aaddClick();
    select(f.fllst2, "song.mp3");
    f.btn_AddcycleClick();
    EXPECT_EQ(f.strngrd1->Cells(kColDuration, 1), "00:00:03");
    EXPECT_EQ(f.strngrd2->Cells(kColDuration, 1), "00:00:03");
    EXPECT_TRUE(dialogs.nothingShown());
}

TEST_F(TimedListPages, RepeatsTheManualList)
{
    TMainForm& f = startWith(0);
    struct Case {
        const char* answer;
        int32_t rowsAfter;
        bool reported;
    };
    const std::vector<Case> cases = {
        {"3", 9, false}, {"0", 3, false}, {"25", 30, false}, {"", 3, true}, {"x", 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        fillGrid(f.strngrd2, {"8:00:00", "8:10:00", "8:20:00"});
        f.strngrd2->SetCells(kColMute, 2, kMuteMark);
        dialogs.clear();
        dialogs.answerInput(QString::fromLatin1(c.answer));
        f.btn_PlaytimesClick();
        EXPECT_EQ(dialogs.inputRequests().at(0).caption, "重复次数");
        EXPECT_EQ(dialogs.inputRequests().at(0).prompt, "请输入媒体的重复播放次数(1~10)");
        EXPECT_EQ(dialogs.inputRequests().at(0).proposed, "1");
        EXPECT_EQ(f.strngrd2->RowCount() - 1, c.rowsAfter);
        EXPECT_EQ(dialogs.messages().size(), c.reported ? 1u : 0u);
        if (c.rowsAfter == 9) {
            EXPECT_EQ(RowCells(f.strngrd2, 5),
                      QStringList({"5", "", "f2.mpg", "00:10:00", "", "c2"}));
            EXPECT_EQ(f.strngrd2->Cells(kColMute, 2), kMuteMark);
        }
    }
    // On an empty grid: n empty rows.
    f.FAutoGridActive = 0;
    f.pm_dAllClick();
    dialogs.answerInput("4");
    f.btn_PlaytimesClick();
    EXPECT_EQ(f.strngrd2->RowCount(), 5);
    EXPECT_EQ(f.strngrd2->Cells(kColFile, 4), "");
}

TEST_F(TimedListPages, ConversionReportsSpeakTheInterfaceLanguage)
{
    writeDatabase(0);
    writeLanguageChoice("1");
    TMainForm& f = start();
    fillGrid(f.strngrd2, {"8:00:00"});
    dialogs.answerInput(QStringLiteral("x"));
    f.btn_PlaytimesClick();
    EXPECT_EQ(dialogs.messageTexts(), QStringList({"「x」不是有效的整數值"}));
}

TEST_F(TimedListPages, TestPlaybackCaptionsAcrossTheThreePages)
{
    TMainForm& f = startWith(0);
    const QString idle = f.FInfoText[3];
    const QString stopThis = f.FInfoText[4];
    const QString stopTesting = f.FInfoText[5];
    ASSERT_EQ(idle, "检测选定的文件能否正常播放");
    ASSERT_EQ(f.btn_autotest->text(), idle);

    select(f.fllst1, "clip.mp3");
    f.btn_autotestClick();
    EXPECT_EQ(f.btn_autotest->text(), stopThis);
    EXPECT_EQ(f.btn_manualtest->text(), stopTesting);
    EXPECT_EQ(f.btn_ordertest->text(), stopTesting);
    EXPECT_EQ(f.MTest->mode(), MediaMode::Playing);

    // Another page's button stops the test: all three idle.
    f.btn_manualtestClick();
    for (QPushButton* b : {f.btn_autotest, f.btn_manualtest, f.btn_ordertest})
        EXPECT_EQ(b->text(), idle);
    EXPECT_EQ(f.MTest->mode(), MediaMode::NotReady);

    // No file selected on the manual page.
    f.btn_manualtestClick();
    EXPECT_EQ(dialogs.lastMessage().text, message("B16"));
    EXPECT_EQ(dialogs.lastMessage().caption, message("A245"));
    EXPECT_EQ(f.btn_manualtest->text(), idle);

    // The rotation page's button starts a test too.
    select(f.fllst3, "clip.avi");
    f.btn_ordertestClick();
    EXPECT_EQ(f.btn_ordertest->text(), stopThis);
    EXPECT_EQ(f.btn_autotest->text(), stopTesting);
    // Reading a duration shares the player: the test ends, the captions stay.
    select(f.fllst1, "clip.mp3");
    f.btn_aaddClick();
    EXPECT_EQ(f.btn_ordertest->text(), stopThis);
    f.btn_autotestClick();
    EXPECT_EQ(f.btn_ordertest->text(), idle);

    // A file the player cannot open: the player's error, with the stop caption already set.
    dialogs.clear();
    select(f.fllst2, "broken.mp3");
    f.btn_manualtestClick();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_FALSE(dialogs.lastMessage().text.isEmpty());
    EXPECT_EQ(f.btn_manualtest->text(), stopThis);
    f.btn_manualtestClick();
    EXPECT_EQ(f.btn_manualtest->text(), idle);
}
