// The play-list writer of both pages: its refusals, the back-up question and copy, new-list
// and append mode, every-day and weekday lists, failures that keep the old list, and the
// progress window's caption and bar.
#include "TimedListFixture.h"

#include "Creatdata.h"
#include "DataConnection.h"
#include "DataEngine.h"
#include "PlayListWriter.h"
#include "ReadOnlyFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Watches the progress windows of a run: the positions of their bars, and the window's
// caption at each of them.
class ProgressWatch : public QObject {
public:
    ProgressWatch() { qApp->installEventFilter(this); }
    ~ProgressWatch() override { qApp->removeEventFilter(this); }

    std::vector<int> positions;
    QStringList captions; // each caption once, in the order the bar met them
    int windows = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<TForm3*>(watched);
        if (!window || event->type() != QEvent::Show)
            return false;
        ++windows;
        connect(window->pb1, &QProgressBar::valueChanged, this, [this, window](int value) {
            positions.push_back(value);
            if (captions.isEmpty() || captions.back() != window->windowTitle())
                captions << window->windowTitle();
        });
        return false;
    }
};

std::vector<qint64> Indexes(const std::vector<PlayadRow>& rows)
{
    std::vector<qint64> indexes;
    for (const PlayadRow& row : rows)
        indexes.push_back(row.index);
    return indexes;
}

} // namespace

class PlayListWriter : public TimedListTest {
protected:
    void useWeekdays(TMainForm& f, bool manual, const std::vector<QCheckBox*>& days)
    {
        (manual ? f.chk_maweek : f.chk_aweek)->setChecked(false);
        for (QCheckBox* day : days)
            day->setChecked(true);
    }
    QString backupFile() { return folder.path(QStringLiteral("Backup/2026-3-4.mdb")); }
};

TEST_F(PlayListWriter, RefusesAnEmptyGridAndAMissingStart)
{
    TMainForm& f = startWith(2);
    for (const QString& blank : {QString(), QStringLiteral(" \t")}) {
        f.strngrd1->SetCells(kColFile, 1, blank);
        f.btn_amakeClick();
        EXPECT_EQ(dialogs.messageTexts(), QStringList({message("B5")}));
        EXPECT_EQ(dialogs.lastMessage().caption, message("A245"));
        dialogs.clear();
    }
    // The manual page wants every start, before the back-up question; blanks pass.
    fillGrid(f.strngrd2, {"8:00:00", "", "9:00:00"});
    f.btn_manulClick();
    EXPECT_EQ(dialogs.messageTexts(), QStringList({message("B4") + "\n" + message("B41")}));
    EXPECT_EQ(dialogs.lastMessage().icon, MessageIcon::Error);
    EXPECT_EQ(playad().size(), 2u);
}

TEST_F(PlayListWriter, CancelWritesNothingAndCopiesNothing)
{
    TMainForm& f = startWith(2);
    fillGrid(f.strngrd1, {"8:00:00"});
    dialogs.answerMessage(MessageAnswer::Cancel);
    f.btn_amakeClick();
    ASSERT_EQ(dialogs.messages().size(), 2u);
    const MessageBoxRequest& question = dialogs.messages()[0];
    EXPECT_EQ(question.text, message("B6") + "\n\n" + message("B61") + "\n\n" + message("B62"));
    EXPECT_EQ(question.caption, "创建播放列表");
    EXPECT_EQ(question.buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(question.icon, MessageIcon::Question);
    EXPECT_EQ(dialogs.messages()[1].text, message("B7"));
    EXPECT_EQ(dialogs.messages()[1].icon, MessageIcon::Information);
    EXPECT_EQ(f.FMessageText, message("B7"));
    EXPECT_EQ(playad().size(), 2u);
    EXPECT_FALSE(QFileInfo::exists(folder.path("Backup")));
}

TEST_F(PlayListWriter, BackUpTwiceOnTheSameDayReplacesTheCopy)
{
    TMainForm& f = startWith(0);
    fillGrid(f.strngrd1, {"8:00:00"});
    dialogs.answerMessage(MessageAnswer::Yes);
    f.btn_amakeClick();
    ASSERT_TRUE(QFileInfo::exists(backupFile())); // the date's "/" made into "-"
    const qint64 firstSize = QFileInfo(backupFile()).size();
    EXPECT_EQ(dialogs.lastMessage().text, message("B8"));
    EXPECT_EQ(dialogs.lastMessage().caption, "创建成功");

    // Grow the list a lot, then back up again: the copy is the new state.
    fillGrid(
        f.strngrd1, QStringList(1, "8:00:00") + [] {
            QStringList starts;
            for (int i = 1; i < 2000; ++i)
                starts << QTime(9, 0, 0).addSecs(i).toString("H:mm:ss");
            return starts;
        }());
    f.rb_newauto->setChecked(true);
    dialogs.answerMessage(MessageAnswer::Yes);
    f.btn_amakeClick();
    EXPECT_EQ(playad().size(), 2000u);
    dialogs.answerMessage(MessageAnswer::Yes);
    f.btn_amakeClick();
    EXPECT_GT(QFileInfo(backupFile()).size(), firstSize);
    EXPECT_EQ(QDir(folder.path("Backup")).entryList(QDir::Files).size(), 1);
}

// The folder Backup cannot be made: the box tells so, and the list is built without a copy.
TEST_F(PlayListWriter, ABackUpFolderThatCannotBeMadeIsToldAndTheListIsBuilt)
{
    TMainForm& f = startWith(3);
    folder.writeFile("Backup", "a file where the folder should be");
    fillGrid(f.strngrd1, {"9:00:00"});
    dialogs.answerMessage(MessageAnswer::Yes);
    f.btn_amake->click();
    ASSERT_EQ(dialogs.messages().size(), 3u);
    const MessageBoxRequest& failed = dialogs.messages()[1];
    EXPECT_EQ(failed.text, kBackupFailedText);
    EXPECT_EQ(failed.icon, MessageIcon::None);
    EXPECT_EQ(failed.buttons, MessageButtons::Ok);
    EXPECT_EQ(dialogs.lastMessage().text, message("B8"));
    EXPECT_EQ(dialogs.lastMessage().caption, "创建成功");
    EXPECT_EQ(Indexes(playad()), std::vector<qint64>({90000}));
    EXPECT_TRUE(QFileInfo(folder.path("Backup")).isFile());
}

TEST_F(PlayListWriter, NewListDeletesEveryDayAndWritesTheCheckedOnes)
{
    TMainForm& f = startWith(0);
    // A weekday list for the whole week.
    fillGrid(f.strngrd1, {"8:00:00", "9:00:00"});
    useWeekdays(
        f, false,
        {f.chk_amon, f.chk_atue, f.chk_awed, f.chk_athu, f.chk_afri, f.chk_asat, f.chk_asun});
    ProgressWatch watch;
    // An empty table counts as an every-day list: the weekday boxes switch to a new list.
    dialogs.answerMessage(MessageAnswer::Ok).answerMessage(MessageAnswer::No);
    f.btn_amakeClick();
    EXPECT_EQ(dialogs.messages().front().text, message("B23") + "\n\n" + message("B232"));
    EXPECT_EQ(dialogs.lastMessage().text, message("B8"));
    EXPECT_TRUE(dialogs.allAnswersUsed());
    const std::vector<PlayadRow> week = playad();
    ASSERT_EQ(week.size(), 14u);
    EXPECT_EQ(week.front().index, 1080000); // Sunday has the lowest code
    EXPECT_EQ(week.front().week, "星期日");
    EXPECT_EQ(week.back().index, 7090000);
    EXPECT_EQ(week.back().week, "星期六");
    // Monday first, Sunday last; the caption names each day as its box shows it.
    const QString progress = f.FInfoText[1];
    EXPECT_EQ(watch.captions,
              QStringList({progress + "：星期一", progress + "：星期二", progress + "：星期三",
                           progress + "：星期四", progress + "：星期五", progress + "：星期六",
                           progress + "：" + f.chk_asun->text()}));
    EXPECT_EQ(watch.positions, std::vector<int>({500, 1000, 500, 1000, 500, 1000, 500, 1000, 500,
                                                 1000, 500, 1000, 500, 1000}));
    EXPECT_TRUE(f.findChildren<TForm3*>().isEmpty());
    EXPECT_FALSE(f.con1->connected());
    EXPECT_TRUE(f.rb_addauto->isEnabled());

    // Only Monday now, past midnight in one day: every old row goes.
    fillGrid(f.strngrd1, {"23:30:00", "0:30:00"});
    f.chk_aweek->setChecked(true);
    f.chk_amon->setChecked(true);
    dialogs.answerMessage(MessageAnswer::No);
    f.btn_amakeClick();
    EXPECT_EQ(Indexes(playad()), std::vector<qint64>({2003000, 2233000}));
}

TEST_F(PlayListWriter, EveryDayRowsCarryTheirCellsAndTheBarMovesByThirds)
{
    TMainForm& f = startWith(0);
    fillGrid(f.strngrd2, {"8:00:00", "8:10:00", "8:20:00"});
    f.strngrd2->SetCells(kColMute, 1, kMuteMark);
    f.strngrd2->SetCells(kColMute, 2, "√");
    ProgressWatch watch;
    dialogs.answerMessage(MessageAnswer::No);
    f.btn_manulClick();
    const std::vector<PlayadRow> rows = playad();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].index, 80000);
    EXPECT_EQ(rows[0].playlist, "f1.mpg");
    EXPECT_TRUE(rows[0].mute);
    EXPECT_FALSE(rows[1].mute); // only the mark itself mutes
    EXPECT_EQ(rows[2].ad, "c3");
    EXPECT_EQ(rows[2].week, "<null>");
    EXPECT_EQ(watch.positions, std::vector<int>({333, 666, 1000}));
    EXPECT_TRUE(f.rb_addmanual->isEnabled());

    // Appending every day onto every day: the caption of the language stays.
    f.FLanguage = 1;
    fillGrid(f.strngrd2, {"9:00:00"});
    f.rb_addmanual->setChecked(true);
    watch.captions.clear();
    dialogs.answerMessage(MessageAnswer::No);
    f.btn_manulClick();
    EXPECT_EQ(watch.captions, QStringList({"正在創建播放列表"}));
    EXPECT_EQ(playad().size(), 4u);
}

// Whatever stops a run half way, the file keeps the list it held (three every-day rows from
// 8:00:00), and the box names the cause with the row.
TEST_F(PlayListWriter, AFailedBuildKeepsTheOldListAndNamesTheCause)
{
    const QStringList manyRows = [] {
        QStringList starts;
        for (int i = 0; i < 5000; ++i)
            starts << QTime(9, 0, 0).addSecs(i).toString("H:mm:ss");
        return starts;
    }();
    struct Case {
        const char* name;
        bool manual;
        bool append;
        QStringList starts;
        bool diskFull;
        QString cause; // %1: the database file
    };
    const Case cases[] = {
        {"an append onto an existing start, automatic page",
         false,
         true,
         {"7:00:00", "7:30:00", "8:01:00", "9:00:00"},
         false,
         "第 3 行的起播时刻 8:01:00（每天）与列表中已有的节目重叠，请修改起播时刻！"},
        {"an append onto an existing start, manual page",
         true,
         true,
         {"7:00:00", "8:02:00"},
         false,
         "第 2 行的起播时刻 8:02:00（每天）与列表中已有的节目重叠，请修改起播时刻！"},
        {"a new list whose start repeats (a clip of 00:00:00)",
         true,
         false,
         {"0:00:00", "0:00:00", "0:00:01"},
         false,
         "第 2 行的起播时刻 0:00:00 与第 1 行相同，请修改起播时刻！"},
        {"a start that is not a time",
         false,
         false,
         {"8:00:00", "", "9:00:00"},
         false,
         "第 2 行的起播时刻“”不是有效的时间，请修改起播时刻！"},
        {"a full disk", false, false, manyRows, true,
         "硬盘已满，无法写入 %1。请确认硬盘未满并可写入！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMainForm& f = startWith(3);
        const std::vector<qint64> before = Indexes(playad());
        ASSERT_EQ(before, std::vector<qint64>({80000, 80100, 80200}));
        if (c.diskFull) {
            // The file may grow by 100 pages only, as on a disk nearly full.
            sqlite3* db = nullptr;
            sqlite3_open(QFile::encodeName(folder.path("play.mdb")).constData(), &db);
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "PRAGMA page_count", -1, &st, nullptr);
            ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
            const int pages = sqlite3_column_int(st, 0);
            sqlite3_finalize(st);
            sqlite3_close(db);
            f.con1->open();
            f.con1->engine().execute(QStringLiteral("PRAGMA max_page_count=%1").arg(pages + 100));
            // A small cache, so that the rows written go to the log before the disk is full.
            f.con1->engine().execute(QStringLiteral("PRAGMA cache_size=20"));
        }
        PreviewGrid* grid = c.manual ? f.strngrd2 : f.strngrd1;
        fillGrid(grid, c.starts);
        (c.manual ? f.rb_addmanual : f.rb_addauto)->setChecked(c.append);
        (c.manual ? f.rb_newmanual : f.rb_newauto)->setChecked(!c.append);
        ProgressWatch watch;
        dialogs.clear();
        dialogs.answerMessage(MessageAnswer::No);
        c.manual ? f.btn_manulClick() : f.btn_amakeClick();
        EXPECT_EQ(dialogs.lastMessage().text, "创建播放列表失败！\n\n"
                                                  + c.cause.arg(folder.path("play.mdb"))
                                                  + "\n\n原有的播放列表未作改动。");
        EXPECT_EQ(dialogs.lastMessage().caption, c.manual ? message("A245") : "错误");
        EXPECT_EQ(dialogs.lastMessage().icon, MessageIcon::Error);
        EXPECT_EQ(Indexes(playad()), before);
        EXPECT_EQ(watch.windows, 1);
        EXPECT_TRUE(f.findChildren<TForm3*>().isEmpty());
        EXPECT_TRUE(f.con1->connected()); // stays for the next run
        // What the undone rows took in the log beside the file is given back at once.
        EXPECT_EQ(QFileInfo(folder.path("play.mdb-wal")).size(), 0);
    }
}

// A program folder that the user may only read: the build is refused with the file named and
// why, in the interface's words, and the list stays.
TEST_F(PlayListWriter, ABuildInAFolderThatMayNotBeWrittenNamesTheFileAndWhy)
{
    TMainForm& f = startWith(3);
    fillGrid(f.strngrd1, {"9:00:00"});
    f.con1->close();
    {
        ReadOnlyFolder readOnly(folder.path(QString()));
        REQUIRE_READ_ONLY(readOnly);
        dialogs.answerMessage(MessageAnswer::No);
        f.btn_amakeClick();
        f.con1->close();
    }
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_EQ(dialogs.lastMessage().text,
              "无法写入数据库文件“" + folder.path("play.mdb")
                  + "”：该文件或其所在的文件夹只允许读取，不允许写入");
    EXPECT_EQ(Indexes(playad()), std::vector<qint64>({80000, 80100, 80200}));
}

TEST_F(PlayListWriter, NoDayCheckedStillSucceedsAndANewListIsGone)
{
    TMainForm& f = startWith(3);
    fillGrid(f.strngrd1, {"8:00:00"});
    f.chk_aweek->setChecked(false);
    dialogs.answerMessage(MessageAnswer::No);
    f.btn_amakeClick();
    EXPECT_EQ(dialogs.lastMessage().text, message("B8"));
    EXPECT_TRUE(playad().empty());
}

TEST(BackupFileName, HasNoSeparatorOfAFolder)
{
    const LocaleFormats previous = localeFormats();
    SetLocaleFormats({"yyyy/MM/dd", "H:mm:ss", "H:mm", u'/', u':'});
    EXPECT_EQ(BackupFileName(QDate(2026, 3, 4)), "2026-03-04.mdb");
    SetLocaleFormats({"dd.MM.yyyy", "H:mm:ss", "H:mm", u'.', u':'});
    EXPECT_EQ(BackupFileName(QDate(2026, 3, 4)), "04-03-2026.mdb");
    SetLocaleFormats(previous);
}
