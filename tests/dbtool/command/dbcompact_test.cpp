// The maintenance command run as Quarsel runs it, on real database files.
#include "CommandRun.h"
#include "PlayDatabase.h"
#include "ReadOnlyFolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

class DbcompactTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    // Files of the folder, so that a test sees any temporary file left behind.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
};

TEST_F(DbcompactTest, CompactInPlaceKeepsEveryRowAndShrinksTheFile)
{
    QString db = path("play list.mdb");
    makePlayList(db, 5000);
    exec(db, "DELETE FROM playad WHERE \"index\" >= 500");
    auto before = column(db, "SELECT \"index\" || playlist || ad FROM playad ORDER BY 1");
    qint64 sizeBefore = QFileInfo(db).size();

    Outcome run = runCommand({db, "/compact"});

    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.isEmpty());
    EXPECT_LT(QFileInfo(db).size(), sizeBefore / 4);
    EXPECT_EQ(column(db, "SELECT \"index\" || playlist || ad FROM playad ORDER BY 1"), before);
    EXPECT_EQ(column(db, "SELECT count(*) FROM recycle"), std::vector<std::string>{"3"});
    EXPECT_EQ(files(), QStringList{"play list.mdb"});
}

// Cuts the file short by a quarter.
void cutShort(const QString& file)
{
    QFile f(file);
    ASSERT_TRUE(f.resize(f.size() / 4096 * 3 / 4 * 4096));
}

TEST_F(DbcompactTest, ADamagedDatabaseIsNotCopied)
{
    QString db = path("damaged.mdb");
    QString target = path("copy.mdb");
    makePlayList(db, 3000);
    QFile::copy(db, target);
    exec(target, "DELETE FROM recycle"); // an earlier copy, different from the source
    QByteArray oldTarget = contents(target);
    DamageMiddlePage(db);
    QByteArray damaged = contents(db);

    for (const QStringList& arguments :
         {QStringList{db, "/compact", target}, QStringList{db, "/convert", target}}) {
        Outcome run = runCommand(arguments);
        EXPECT_EQ(run.status, 1) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.errors.contains(db)) << run.errors.toStdString();
        EXPECT_EQ(contents(db), damaged);
        EXPECT_EQ(contents(target), oldTarget);
        EXPECT_EQ(files(), (QStringList{"copy.mdb", "damaged.mdb"}));
    }
}

// Compacting a damaged database in place recovers every row that can be read into a new file
// beside it, which the command names with what it holds; the damaged file stays as it was.
TEST_F(DbcompactTest, ADamagedDatabaseIsRecoveredIntoANewFile)
{
    const struct {
        const char* what;
        void (*damage)(const QString&);
        bool wal;
        size_t mostLost; // rows of the damaged part: a page holds some 20 of them
    } cases[] = {
        {"a page overwritten", DamageMiddlePage, false, 40},
        {"a page overwritten, write-ahead log", DamageMiddlePage, true, 40},
        {"cut short", cutShort, false, 200},
    };
    const int rows = 400;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        const QString db = folder.filePath("play.mdb");
        makePlayList(db, rows);
        exec(db, c.wal ? "PRAGMA application_id = 7; PRAGMA journal_mode=WAL"
                       : "PRAGMA application_id = 7");
        const auto sound = column(db, "SELECT \"index\" || '|' || playlist || '|' || ad "
                                      "FROM playad ORDER BY rowid");
        c.damage(db);
        const QByteArray damaged = contents(db);

        Outcome run = runCommand({db, "/compact"});

        EXPECT_EQ(run.status, 0) << run.errors.toStdString();
        const QString copy = folder.filePath("play.recovered.mdb");
        EXPECT_EQ(contents(db), damaged);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{"play.mdb", "play.recovered.mdb"}));
        EXPECT_EQ(column(copy, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
        EXPECT_EQ(column(copy, "PRAGMA application_id"), std::vector<std::string>{"7"});
        EXPECT_EQ(column(copy, "PRAGMA journal_mode"), std::vector<std::string>{"delete"});
        // The rows read are the sound ones, whole and in order, less one run of them: those
        // that lay where the file was damaged.
        const auto recovered = column(copy, "SELECT \"index\" || '|' || playlist || '|' || ad "
                                            "FROM playad ORDER BY rowid");
        ASSERT_LT(recovered.size(), sound.size());
        EXPECT_GE(recovered.size(), sound.size() - c.mostLost);
        const auto firstLost = std::mismatch(recovered.begin(), recovered.end(), sound.begin());
        const size_t lost = sound.size() - recovered.size();
        EXPECT_TRUE(std::equal(firstLost.first, recovered.end(), firstLost.second + lost));
        EXPECT_EQ(column(copy, "SELECT file FROM recycle ORDER BY rowid"),
                  (std::vector<std::string>{"a b.mpg", "片头.avi", "c.mp3"}));
        EXPECT_EQ(column(copy, "SELECT count(*) FROM slotweek"), std::vector<std::string>{"8"});
        EXPECT_EQ(run.report.split('\n').mid(0, 3),
                  (QStringList{"recovered\t" + copy,
                               QStringLiteral("table\tplayad\t%1\tpartial").arg(recovered.size()),
                               "table\trecycle\t3\twhole"}));
    }
}

// A source on read-only media (or in a folder the user may only read) is read where it lies;
// what the command cannot do is reported with the file at fault and the cause.
TEST_F(DbcompactTest, ReadOnlySourcesAreCopiedAndFaultsNameTheirFile)
{
    QTemporaryDir media;
    const QString db = media.filePath("play.mdb");
    makePlayList(db, 300);
    exec(db, "PRAGMA journal_mode=WAL");
    const QByteArray source = contents(db);
    {
        ReadOnlyFolder readOnly(media.path());
        REQUIRE_READ_ONLY(readOnly);
        for (const char* work : {"/compact", "/convert"}) {
            SCOPED_TRACE(work);
            const QString target = path(QStringLiteral("copy%1.mdb").arg(work + 1));
            Outcome run = runCommand({db, work, target});
            EXPECT_EQ(run.status, 0) << run.errors.toStdString();
            EXPECT_EQ(column(target, "SELECT count(*) FROM playad"),
                      std::vector<std::string>{"300"});
            EXPECT_EQ(column(target, "PRAGMA journal_mode"), std::vector<std::string>{"delete"});
        }
        Outcome inPlace = runCommand({db, "/compact"});
        EXPECT_EQ(inPlace.status, 3);
        EXPECT_EQ(inPlace.report, "fault\tread-only\t" + db + "\n");
        EXPECT_TRUE(inPlace.errors.contains(db)) << inPlace.errors.toStdString();

        // A target on read-only media.
        Outcome toMedia =
            runCommand({path("copycompact.mdb"), "/compact", media.filePath("x.mdb")});
        EXPECT_EQ(toMedia.status, 3);
        EXPECT_EQ(toMedia.report, "fault\tread-only\t" + media.filePath("x.mdb") + "\n");
    }
    EXPECT_EQ(contents(db), source);
    EXPECT_EQ(QDir(media.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"play.mdb"});

    // Another program holds a lock on the source, as a writer of a file with a rollback
    // journal does: the command waits a while, then names it.
    const QString locked = path("copyconvert.mdb");
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(locked.toUtf8().constData(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    Outcome busy = runCommand({locked, "/compact"});
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_EQ(busy.status, 3);
    EXPECT_EQ(busy.report, "fault\tin-use\t" + locked + "\n");
}

TEST_F(DbcompactTest, CompactIntoACopyLeavesTheSourceAndReplacesTheTarget)
{
    QString db = path("play.mdb");
    QString target = path("备份 \"1\" 'a'.mdb");
    makePlayList(db, 2000);
    exec(db, "PRAGMA journal_mode=WAL; DELETE FROM playad WHERE \"index\" % 2 = 1");
    QFile(target).open(QIODevice::WriteOnly); // an older file of that name, to be replaced
    QByteArray source = contents(db);

    Outcome run = runCommand({db, "/compact", target});

    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    EXPECT_EQ(contents(db), source);
    EXPECT_EQ(column(target, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    EXPECT_EQ(column(target, "SELECT count(*) FROM playad"), std::vector<std::string>{"1000"});
    EXPECT_EQ(column(target, "SELECT ad FROM recycle WHERE id = 2"),
              std::vector<std::string>{"欢迎"});
    EXPECT_LT(QFileInfo(target).size(), QFileInfo(db).size());
    // A copy opens anywhere, also on read-only media: no log beside it is needed.
    EXPECT_EQ(column(target, "PRAGMA journal_mode"), std::vector<std::string>{"delete"});
    EXPECT_EQ(files(), (QStringList{"play.mdb", "备份 \"1\" 'a'.mdb"}));
}

TEST_F(DbcompactTest, ConvertBringsAnOlderDatabaseUpToDate)
{
    // An older play-list database: no week column in playad, no slotweek table.
    QString db = path("old.mdb");
    QString target = path("new.mdb");
    exec(db, R"sql(
        CREATE TABLE playad ("index" INTEGER NOT NULL UNIQUE, begintime TEXT NOT NULL,
                             playlist TEXT NOT NULL, mute INTEGER NOT NULL, ad TEXT);
        CREATE TABLE recycle (id INTEGER NOT NULL, file TEXT NOT NULL, ad TEXT);
        INSERT INTO playad VALUES (83000, '8:30:00', 'morning.mpg', 0, '早上好');
        INSERT INTO recycle VALUES (1, 'loop.avi', NULL);
    )sql");
    QByteArray source = contents(db);
    // The current schema, as the build makes play.mdb from it.
    QString schema = path("schema.mdb");
    QFile script(TEST_SOURCE_DIR "/resources/schema/play.sql");
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    exec(schema, script.readAll().toStdString());

    Outcome run = runCommand({db, "/CONVERT", target});

    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    EXPECT_EQ(contents(db), source);
    EXPECT_EQ(column(target, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
              (std::vector<std::string>{"playad", "recycle", "slot", "slotrecycle", "slotweek"}));
    EXPECT_EQ(
        column(target, "SELECT playlist || '|' || ad || '|' || ifnull(week, 'null') FROM playad"),
        std::vector<std::string>{"morning.mpg|早上好|null"});
    EXPECT_EQ(column(target, "SELECT week FROM slotweek").size(), 8u);
    EXPECT_EQ(column(target, "SELECT file FROM recycle"), std::vector<std::string>{"loop.avi"});
    EXPECT_EQ(column(target, "PRAGMA application_id"), column(schema, "PRAGMA application_id"));
    EXPECT_EQ(files(), (QStringList{"new.mdb", "old.mdb", "schema.mdb"}));
}

TEST_F(DbcompactTest, FilesOfOtherFormatsAreRefusedWithAMessage)
{
    struct Case {
        const char* name;
        QByteArray bytes; // the file's contents, or
        const char* sql;  // the statements that make it an SQLite database of another program
    };
    const Case cases[] = {
        {"notes.mdb", "just some text\n", nullptr},
        {"empty.mdb", QByteArray(), nullptr},
        {"access.mdb", QByteArray("\0\1\0\0Standard Jet DB\0\1\0\0\0", 23), nullptr},
        {"other.db", QByteArray(), "CREATE TABLE contacts (name TEXT)"},
        {"marked.db", QByteArray(), "PRAGMA application_id = 42; CREATE TABLE playad (x)"},
    };
    for (const Case& c : cases) {
        QString file = path(c.name);
        if (c.sql) {
            exec(file, c.sql);
        } else {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        QByteArray before = contents(file);
        for (const char* work : {"/convert", "/compact"}) {
            if (c.sql && QString(work) == "/compact")
                continue; // any sound SQLite file may be compacted
            Outcome run = runCommand({file, work, path("out.mdb")});
            EXPECT_EQ(run.status, 1) << c.name << ' ' << work;
            EXPECT_TRUE(run.errors.contains(file)) << run.errors.toStdString();
            EXPECT_EQ(contents(file), before) << c.name;
            EXPECT_FALSE(QFileInfo::exists(path("out.mdb"))) << c.name;
        }
    }
    EXPECT_EQ(files().size(), 5);
}

TEST_F(DbcompactTest, CommandLinesItDoesNotKnowAreRefused)
{
    QString db = path("play.mdb");
    makePlayList(db, 10);
    for (const QStringList& arguments :
         {QStringList{}, QStringList{db}, QStringList{db, "/convert"},
          QStringList{db, "/repair", path("x.mdb")},
          QStringList{db, "/compact", path("x.mdb"), "extra"}}) {
        Outcome run = runCommand(arguments);
        EXPECT_EQ(run.status, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.errors.contains("usage"));
    }
    EXPECT_EQ(runCommand({path("missing.mdb"), "/compact"}).status, 3);
    EXPECT_EQ(files(), QStringList{"play.mdb"});
}

} // namespace
