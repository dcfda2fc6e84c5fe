// The list manager on a play.mdb that is live: read by another process, replaced by another
// file, left by a build that failed or was killed. Every check reads the file as it is now,
// nothing is written into a file that has gone from its name, a build that did not end keeps
// the list that was there, a back-up copy holds exactly what a reader sees, and no write
// waits on a reader.
#include "TimedListFixture.h"

#include "DataConnection.h"
#include "DataSet.h"
#include "PlayListWriter.h"
#include "SnapshotHolder.h"

#include "Creatdata.h"

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProgressBar>
#include <QRadioButton>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace {

const char* const KilledBuildVariable = "KILLED_BUILD_FOLDER";

// The indexes of playad in a database file, read without moving its log into the file when
// the reading connection closes, so that the file's bytes stay as they were.
std::vector<qint64> StoredIndexes(const QString& file)
{
    std::vector<qint64> indexes;
    sqlite3* db = nullptr;
    EXPECT_EQ(
        sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
        SQLITE_OK);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, 10000);
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(
        sqlite3_prepare_v2(db, "select \"index\" from playad order by \"index\"", -1, &st, nullptr),
        SQLITE_OK)
        << sqlite3_errmsg(db);
    while (sqlite3_step(st) == SQLITE_ROW)
        indexes.push_back(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return indexes;
}

QStringList Starts(int count, QTime first = QTime(0, 0))
{
    QStringList starts;
    for (int i = 0; i < count; ++i)
        starts << first.addSecs(i).toString(QStringLiteral("H:mm:ss"));
    return starts;
}

} // namespace

class LivePlayDatabase : public TimedListTest {
protected:
    void weekdaysOnly(TMainForm& f, const std::vector<QCheckBox*>& days)
    {
        f.chk_aweek->setChecked(false);
        for (QCheckBox* box :
             {f.chk_amon, f.chk_atue, f.chk_awed, f.chk_athu, f.chk_afri, f.chk_asat, f.chk_asun})
            box->setChecked(false);
        for (QCheckBox* day : days)
            day->setChecked(true);
    }
    // Builds the list, answering the back-up question, after a warning of the append check
    // when one is due.
    void build(TMainForm& f, MessageAnswer backUp = MessageAnswer::No, bool warned = false)
    {
        if (warned)
            dialogs.answerMessage(MessageAnswer::Ok);
        dialogs.answerMessage(backUp);
        f.btn_amakeClick();
        EXPECT_TRUE(dialogs.allAnswersUsed());
    }
    QString database() { return folder.path(QStringLiteral("play.mdb")); }
    QString backupFile() { return folder.path(QStringLiteral("Backup/2026-3-4.mdb")); }
};

TEST_F(LivePlayDatabase, TheAppendCheckAfterAFailedBuildReadsTheListItKept)
{
    TMainForm& f = startWith(2); // every day at 8:00:00 and 8:01:00
    // Row 4 starts when row 1 does: the Monday build fails and keeps the every-day list.
    fillGrid(f.strngrd1, {"9:00:00", "9:10:00", "9:20:00", "9:00:00"});
    weekdaysOnly(f, {f.chk_amon});
    build(f, MessageAnswer::No, true); // warned that the every-day table takes no weekday rows
    ASSERT_TRUE(dialogs.lastMessage().text.startsWith("创建播放列表失败！"));
    ASSERT_EQ(playad().size(), 2u);

    // An every-day list may be appended to the every-day rows still stored.
    fillGrid(f.strngrd1, {"9:00:00", "9:10:00"});
    weekdaysOnly(f, {});
    f.chk_aweek->setChecked(true);
    f.rb_addauto->setChecked(true);
    dialogs.clear();
    f.rb_addautoClick(f.rb_addauto);
    EXPECT_EQ(dialogs.lastMessage().text, message("B24") + "\n\n" + message("B241"));
    EXPECT_TRUE(f.rb_addauto->isChecked());
    build(f);
    EXPECT_EQ(dialogs.lastMessage().text, message("B8"));
    EXPECT_EQ(StoredIndexes(database()), std::vector<qint64>({80000, 80100, 90000, 91000}));
}

TEST_F(LivePlayDatabase, ABuildAfterPlayMdbWasReplacedStoresItsRowsInTheNewFile)
{
    TMainForm& f = startWith(2);
    ASSERT_TRUE(f.con1->connected()); // since the start
    // Another file put in its place by renaming, as a copy of another list is.
    const QString other = folder.path(QStringLiteral("other.mdb"));
    WritePlayDatabase(other, 5);
    ASSERT_EQ(std::rename(QFile::encodeName(other).constData(),
                          QFile::encodeName(database()).constData()),
              0);
    ASSERT_EQ(playad().size(), 5u);

    fillGrid(f.strngrd1, {"9:00:00", "9:10:00", "9:20:00"});
    f.rb_addauto->setChecked(true);
    build(f);
    EXPECT_EQ(dialogs.lastMessage().text, message("B8"));
    EXPECT_EQ(playad().size(), 8u); // the five of the new file and the three appended
}

// A player reads the list the whole time: its snapshot keeps the last build in the log.
TEST_F(LivePlayDatabase, ABackUpWhileAReaderIsOpenHoldsTheLastList)
{
    TMainForm& f = startWith(2);
    SnapshotHolder reader(database());
    ASSERT_EQ(reader.playadRows(), 2);

    fillGrid(f.strngrd1, {"9:00:00", "9:10:00", "9:20:00"});
    build(f);
    ASSERT_EQ(dialogs.lastMessage().text, message("B8"));
    fillGrid(f.strngrd1, {"10:00:00"});
    build(f, MessageAnswer::Yes);
    ASSERT_EQ(dialogs.lastMessage().text, message("B8"));

    EXPECT_EQ(StoredIndexes(backupFile()), std::vector<qint64>({90000, 91000, 92000}));
    EXPECT_EQ(StoredIndexes(database()), std::vector<qint64>({100000}));
}

// While another process holds a read snapshot, a build of ten rows goes through without
// waiting on it: writing and closing never wait for a reader to let go. (Waiting, it took the
// busy timeout of 5 s at every close.)
TEST_F(LivePlayDatabase, ABuildDoesNotWaitOnAReader)
{
    TMainForm& f = startWith(2);
    SnapshotHolder reader(database());
    fillGrid(f.strngrd1, Starts(10, QTime(9, 0)));
    QElapsedTimer took;
    took.start();
    build(f);
    const qint64 ms = took.elapsed();
    EXPECT_EQ(dialogs.lastMessage().text, message("B8"));
    EXPECT_EQ(playad().size(), 10u);
    EXPECT_LT(ms, 5000) << "the build waited on the reader";
}

// Runs only in the process that AKilledBuildLeavesTheOldList starts: the list manager builds a
// week of a long list over the given program folder; half way through Monday it leaves a mark
// in the folder and waits to be killed.
TEST(KilledBuildChild, BuildsAWeekUntilKilled)
{
    const QByteArray folder = qgetenv(KilledBuildVariable);
    if (folder.isEmpty())
        GTEST_SKIP() << "runs only as the list manager that AKilledBuildLeavesTheOldList kills";
    ScopedProgramFolder scope(QString::fromUtf8(folder));
    FakeClock clock(QDateTime(QDate(2026, 3, 4), QTime(23, 30, 0)));
    ScopedClock clockScope(clock);
    ScopedScriptedDialogs dialogs;
    SetLocaleFormats({QStringLiteral("yyyy/M/d"), QStringLiteral("H:mm:ss"), QStringLiteral("H:mm"),
                      u'/', u':'});
    TMainForm f;
    f.RunModal = [](QDialog&) { return 0; };
    f.FormCreate();
    const QStringList starts = Starts(20000);
    f.strngrd1->SetRowCount(int32_t(starts.size()) + 1);
    for (int i = 0; i < starts.size(); ++i) {
        f.strngrd1->SetCells(kColStart, i + 1, starts[i]);
        f.strngrd1->SetCells(kColFile, i + 1, QStringLiteral("f%1.mpg").arg(i));
    }
    f.chk_aweek->setChecked(false);
    for (QCheckBox* day :
         {f.chk_amon, f.chk_atue, f.chk_awed, f.chk_athu, f.chk_afri, f.chk_asat, f.chk_asun})
        day->setChecked(true);
    // The progress window lets timers run while it draws its bar.
    QTimer halfWay;
    QObject::connect(&halfWay, &QTimer::timeout, [&f, &folder] {
        const TForm3* progress = f.findChild<TForm3*>();
        if (!progress || progress->pb1->value() < 500)
            return;
        QFile mark(QDir(QString::fromUtf8(folder)).filePath(QStringLiteral("half-way")));
        mark.open(QIODevice::WriteOnly);
        mark.close();
        for (;;)
            pause();
    });
    halfWay.start(0);
    dialogs.answerMessage(
        MessageAnswer::Ok); // the every-day table takes no weekday rows: a new list
    dialogs.answerMessage(MessageAnswer::No);
    f.btn_amakeClick();
    ADD_FAILURE() << "the build ended before it was killed";
}

// A build killed half way leaves the list that was there before, and the back-up of the next
// build holds exactly that list.
TEST_F(LivePlayDatabase, AKilledBuildLeavesTheOldList)
{
    writeDatabase(2);
    writeLanguageChoice("0");
    const std::vector<qint64> old = StoredIndexes(database());
    ASSERT_EQ(old.size(), 2u);
    QProcess builder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(KilledBuildVariable), folder.path(QString()));
    builder.setProcessEnvironment(environment);
    builder.setWorkingDirectory(QStringLiteral(TEST_BINARY_DIR));
    builder.setProcessChannelMode(QProcess::ForwardedChannels);
    builder.start(QStringLiteral("/proc/self/exe"),
                  {QStringLiteral("--gtest_filter=KilledBuildChild.*")});
    ASSERT_TRUE(builder.waitForStarted(60000));

    const QDeadlineTimer deadline(300000);
    while (!QFileInfo::exists(folder.path(QStringLiteral("half-way")))) {
        ASSERT_FALSE(deadline.hasExpired()) << "the build did not get half way";
        ASSERT_FALSE(builder.waitForFinished(20)) << "the build ended";
    }
    builder.kill(); // SIGKILL
    ASSERT_TRUE(builder.waitForFinished(60000));
    ASSERT_EQ(builder.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(StoredIndexes(database()), old);

    TMainForm& f = start();
    fillGrid(f.strngrd1, {"9:00:00"});
    f.rb_newauto->setChecked(true);
    build(f, MessageAnswer::Yes);
    ASSERT_EQ(dialogs.lastMessage().text, message("B8"));
    EXPECT_EQ(StoredIndexes(backupFile()), old);
    EXPECT_EQ(StoredIndexes(database()), std::vector<qint64>({90000}));
}
