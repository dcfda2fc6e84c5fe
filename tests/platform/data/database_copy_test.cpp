// Database copies: which targets count as databases that may be in use (those are written
// through SQLite), a copy renamed over any other target whole or not at all, and back-up
// copies that open anywhere.
#include "DataError.h"
#include "DatabaseCopy.h"
#include "PlayDatabase.h"
#include "ReadOnlyFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

void WriteText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList Names(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace

// A pipe is never opened: that would wait for a writer that never comes.
TEST(DatabaseMayBeInUse, TellsDatabasesAndLoggedFilesFromOthers)
{
    QTemporaryDir dir;
    const QString database = MakePlayDatabase(dir.path());
    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    WriteText(text, "plain text, longer than a database header");
    const QString logged = dir.filePath(QStringLiteral("logged.mdb"));
    WriteText(logged, "");
    WriteText(logged + QStringLiteral("-wal"), "");
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    const struct {
        QString file;
        bool inUse;
    } cases[] = {
        {database, true},    {logged, true},
        {text, false},       {dir.filePath(QStringLiteral("missing.mdb")), false},
        {dir.path(), false}, {pipe, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DatabaseMayBeInUse(c.file), c.inUse) << qPrintable(c.file);
}

TEST(CopyDatabase, ReplacesAnOtherTargetWholeOrNotAtAll)
{
    QTemporaryDir dir;
    const QString source = MakePlayDatabase(dir.path());
    const QString target = dir.filePath(QStringLiteral("copy.mdb"));
    WriteText(target, "an old file that is no database");

    CopyDatabase(source, target);
    EXPECT_TRUE(ReadAll(target).startsWith(QByteArray("SQLite format 3\0", 16)));
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
    EXPECT_EQ(Names(dir.path()),
              (QStringList{QStringLiteral("copy.mdb"), QStringLiteral("play.mdb")}));

    // A source that is no database fails the copy and leaves the target as it was.
    const QString notes = dir.filePath(QStringLiteral("notes.txt"));
    WriteText(notes, QByteArray(4096, 'x'));
    const QString other = dir.filePath(QStringLiteral("other.txt"));
    WriteText(other, "kept");
    EXPECT_THROW(CopyDatabase(notes, other), DataError);
    EXPECT_EQ(ReadAll(other), "kept");
    EXPECT_EQ(Names(dir.path()),
              (QStringList{QStringLiteral("copy.mdb"), QStringLiteral("notes.txt"),
                           QStringLiteral("other.txt"), QStringLiteral("play.mdb")}));
}

// A back-up copy is self-contained: made from read-only media, it opens from read-only media,
// where a file that asks for a write-ahead log cannot be read without its index beside it.
TEST(ArchiveDatabase, ACopyFromReadOnlyMediaOpensOnReadOnlyMedia)
{
    QTemporaryDir media, archive;
    const QString source = MakePlayDatabase(media.path());
    const QString target = archive.filePath(QStringLiteral("2026-03-04.mdb"));
    {
        ReadOnlyFolder readOnly(media.path());
        REQUIRE_READ_ONLY(readOnly);
        ArchiveDatabase(source, target);
        EXPECT_EQ(Names(media.path()), QStringList{QStringLiteral("play.mdb")});
    }
    EXPECT_EQ(Names(archive.path()), QStringList{QStringLiteral("2026-03-04.mdb")});

    ReadOnlyFolder readOnly(archive.path());
    REQUIRE_READ_ONLY(readOnly);
    sqlite3* db = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2(QFile::encodeName(target).constData(), &db, SQLITE_OPEN_READONLY, nullptr),
        SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM slotweek", -1, &statement, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    EXPECT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(statement, 0), 8);
    sqlite3_finalize(statement);
    sqlite3_close(db);
}
