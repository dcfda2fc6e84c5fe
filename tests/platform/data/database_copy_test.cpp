// Database copies: which targets count as databases that may be in use (those are written
// through SQLite), and a copy renamed over any other target whole or not at all.
#include "DataError.h"
#include "DatabaseCopy.h"
#include "PlayDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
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
