// Quarsel's window running the real maintenance command: a failure is shown as a failure with
// its reason, the done message only after the work was done, a copy into a database that
// the list manager holds open goes through SQLite and leaves it whole, a damaged list is
// repaired into a new file, and a list on read-only media is copied where it lies.
#include "DataConnection.h"
#include "DataSet.h"
#include "PlayDatabase.h"
#include "ReadOnlyFolder.h"
#include "ScriptedDialogs.h"
#include "Unit1.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace quarsel;

namespace {

TForm1Services RealCommand()
{
    return {[] { return QStringLiteral("\"" TEST_PROGRAM_DIR "/dbcompact\""); }, StartCommand};
}

// Runs a command of the window and waits for the box that tells its outcome.
void RunAndWait(TForm1& form, void (TForm1::*command)(), const ScopedScriptedDialogs& dialogs)
{
    (form.*command)();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialogs.messages().empty(); }, 120000));
}

// The rows of playad and the verdict of the integrity check, read by a connection of its own.
struct Reading {
    int rows = -1;
    std::string integrity;
};

Reading Read(const QString& file)
{
    Reading reading;
    sqlite3* db = nullptr;
    EXPECT_EQ(
        sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
        SQLITE_OK);
    sqlite3_busy_timeout(db, 10000);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW)
        reading.integrity = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    else
        reading.integrity = sqlite3_errmsg(db);
    sqlite3_finalize(st);
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM playad", -1, &st, nullptr) == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW)
        reading.rows = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return reading;
}

void AppendRows(DataConnection& con, int first, int count)
{
    DataSet q;
    q.setConnection(&con);
    q.setCommandText("SELECT index,begintime,playlist,mute,ad,week FROM playad");
    q.open();
    for (int code = first; code < first + count; ++code)
        q.appendRecord(
            {code, QTime(0, 0).addSecs(code % 86400), QStringLiteral("clip%1.mpg").arg(code)});
}

class QuarselOnRealFiles : public ::testing::Test {
protected:
    QuarselOnRealFiles() { PinLocaleFormats(); }
    QString path(const QString& name) const { return dir.filePath(name); }
    // A play-list database of n rows.
    QString database(const QString& name, int rows)
    {
        const QString file = MakePlayDatabase(dir.path(), name);
        DataConnection con;
        con.setConnectionString(
            ListManagerConnectionString(dir.path()).replace("\\play.mdb", "\\" + name));
        AppendRows(con, 1, rows);
        return file;
    }

    QTemporaryDir dir;
    ScopedScriptedDialogs dialogs;
};

} // namespace

TEST_F(QuarselOnRealFiles, AFailureIsShownWithItsReasonAndDoneOnlyAfterTheWork)
{
    const QString sound = database("sound.mdb", 3);
    const QString notes = path("notes.mdb");
    {
        QFile text(notes);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("shopping list: milk, bread\n");
    }
    const QString missing = path("missing.mdb");
    const QString noFolder = path("notes.mdb/copy.mdb"); // a file where the folder should be

    struct Case {
        const char* name;
        void (TForm1::*command)();
        QString source, target;
        QString text; // empty: the done message
    };
    const Case cases[] = {
        {"a text file named .mdb",
         &TForm1::Button1Click,
         notes,
         {},
         "数据库压缩修复失败\n\n所选文件不是可以处理的播放列表数据库（不是数据库文件，或数据库已损坏）："
             + notes},
        {"a missing source", &TForm1::Button2Click, missing, path("copy.mdb"),
         "压缩备份数据库失败\n\n找不到要处理的数据库文件：" + missing},
        {"a target folder that takes no files", &TForm1::Button2Click, sound, noFolder,
         "压缩备份数据库失败\n\n无法在目标文件夹中写入文件，请确认该文件夹存在并可写入：" + notes},
        {"a conversion that works", &TForm1::Button3Click, sound, path("converted.mdb"), {}},
    };
    TForm1 form(RealCommand());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        dialogs.answerOpenFile({c.source});
        if (!c.target.isEmpty())
            dialogs.answerSaveFile(c.target);
        RunAndWait(form, c.command, dialogs);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        const MessageBoxRequest& box = dialogs.lastMessage();
        if (c.text.isEmpty()) {
            EXPECT_EQ(box.text, "转换数据库格式完成");
            EXPECT_EQ(box.icon, MessageIcon::Information);
            const Reading copy = Read(c.target);
            EXPECT_EQ(copy.rows, 3);
            EXPECT_EQ(copy.integrity, "ok");
        } else {
            EXPECT_EQ(box.text, c.text);
            EXPECT_EQ(box.caption, "出错提示");
            EXPECT_EQ(box.icon, MessageIcon::Error);
        }
    }
    EXPECT_FALSE(QFile::exists(path("copy.mdb")));
    QFile text(notes);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_EQ(text.readAll(), "shopping list: milk, bread\n");
}

// The list manager holds play.mdb open with rows still in its log when the operator backs up
// another list into it.
TEST_F(QuarselOnRealFiles, ABackUpIntoADatabaseInUseLeavesItWhole)
{
    const QString source = database("list.mdb", 300);
    const QString live = database("play.mdb", 0);
    DataConnection listManager;
    listManager.setConnectionString(ListManagerConnectionString(dir.path()));
    AppendRows(listManager, 1000, 50);
    ASSERT_GT(QFileInfo(live + "-wal").size(), 0);

    TForm1 form(RealCommand());
    dialogs.answerOpenFile({source});
    dialogs.answerSaveFile(live);
    RunAndWait(form, &TForm1::Button2Click, dialogs);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.lastMessage().text, "压缩备份数据库完成");

    Reading now = Read(live);
    EXPECT_EQ(now.integrity, "ok");
    EXPECT_EQ(now.rows, 300);
    // The list manager goes on with the list now in the file, and closes.
    AppendRows(listManager, 2000, 1);
    listManager.close();
    now = Read(live);
    EXPECT_EQ(now.integrity, "ok");
    EXPECT_EQ(now.rows, 301);
}

// Compact and repair on a list whose middle page was overwritten: the window tells what was
// recovered into which new file; the damaged file stays as it was.
TEST_F(QuarselOnRealFiles, CompactAndRepairRecoversADamagedListIntoANewFile)
{
    const QString damaged = database("play.mdb", 400);
    DamageMiddlePage(damaged);
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();

    TForm1 form(RealCommand());
    dialogs.answerOpenFile({damaged});
    RunAndWait(form, &TForm1::Button1Click, dialogs);

    const QString recovered = path("play.recovered.mdb");
    const Reading copy = Read(recovered);
    EXPECT_EQ(copy.integrity, "ok");
    EXPECT_GT(copy.rows, 200); // a page holds some 140 of these rows
    EXPECT_LT(copy.rows, 400);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.lastMessage().text,
              "数据库压缩修复完成\n\n数据库已损坏。原文件未作改动，能读出的数据已恢复到新文件：\n"
                  + recovered
                  + QStringLiteral("\n\n表 playad：恢复 %1 行（有部分数据已无法读出）"
                                   "\n表 recycle：恢复 0 行\n表 slot：恢复 0 行"
                                   "\n表 slotrecycle：恢复 0 行\n表 slotweek：恢复 8 行")
                        .arg(copy.rows));
    EXPECT_EQ(dialogs.lastMessage().icon, MessageIcon::Information);
    QFile after(damaged);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

// A list on read-only media (or in a folder the operator may only read) is backed up from
// where it lies; what cannot be done there, or while another program holds the file, is
// named with its cause and file.
TEST_F(QuarselOnRealFiles, AListOnReadOnlyMediaIsBackedUpAndFaultsAreNamed)
{
    QTemporaryDir media;
    const QString source = database("list.mdb", 30);
    ASSERT_TRUE(QFile::rename(source, media.filePath("list.mdb")));
    const QString onMedia = media.filePath("list.mdb");
    const QString copy = path("copy.mdb");
    TForm1 form(RealCommand());
    {
        ReadOnlyFolder readOnly(media.path());
        REQUIRE_READ_ONLY(readOnly);
        dialogs.answerOpenFile({onMedia}).answerSaveFile(copy);
        RunAndWait(form, &TForm1::Button2Click, dialogs);
        EXPECT_EQ(dialogs.lastMessage().text, "压缩备份数据库完成");
        EXPECT_EQ(Read(copy).rows, 30);

        dialogs.clear();
        dialogs.answerOpenFile({onMedia});
        RunAndWait(form, &TForm1::Button1Click, dialogs);
        EXPECT_EQ(dialogs.lastMessage().text,
                  "数据库压缩修复失败\n\n文件所在的位置只能读取（只读介质，或没有写入权限），"
                  "无法在此写入："
                      + onMedia);
    }

    // The copy, a file with a rollback journal, while another program writes it.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(copy).constData(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    dialogs.clear();
    dialogs.answerOpenFile({copy});
    RunAndWait(form, &TForm1::Button1Click, dialogs);
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_EQ(dialogs.lastMessage().text,
              "数据库压缩修复失败\n\n数据库文件正被其他程序使用，请关闭该程序后重试：" + copy);
}
