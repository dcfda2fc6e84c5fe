// Telling a play-list database of this system from other files named like one, without
// writing to any of them.
#include "PlayDatabase.h"
#include "PlayListFile.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <sys/stat.h>

namespace {

const char* Name(PlayListFileKind kind)
{
    switch (kind) {
    case PlayListFileKind::PlayList:
        return "PlayList";
    case PlayListFileKind::Other:
        return "Other";
    case PlayListFileKind::Unknown:
        break;
    }
    return "Unknown";
}

// The bytes of a regular file in short; nothing for any other name (a pipe would hold the
// reading test up).
QByteArray Digest(const QString& file)
{
    QFile in(file);
    if (!QFileInfo(file).isFile() || !in.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(in.readAll(), QCryptographicHash::Sha256);
}

} // namespace

TEST(PlayListFileTest, OnlyAMarkedDatabaseIsAPlayList)
{
    QTemporaryDir dir;
    const auto path = [&](const char* name) { return dir.filePath(name); };
    MakePlayDatabase(dir.path(), "play.mdb");
    QFile noise(path("noise.mdb"));
    ASSERT_TRUE(noise.open(QIODevice::WriteOnly));
    noise.write(QByteArray(4096, '\x5a'));
    noise.close();
    QFile(path("empty.mdb")).open(QIODevice::WriteOnly);
    ExecSql(path("foreign.mdb"), "CREATE TABLE recycle (id INTEGER, file TEXT)");
    ExecSql(path("marked.mdb"), "PRAGMA application_id = 42; CREATE TABLE playad (x)");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.mdb"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.mdb")).constData(), 0600), 0);

    const struct {
        const char* file;
        PlayListFileKind kind;
    } cases[] = {
        {"play.mdb", PlayListFileKind::PlayList},
        {"noise.mdb", PlayListFileKind::Other},
        {"empty.mdb", PlayListFileKind::Other},
        {"foreign.mdb", PlayListFileKind::Other},
        {"marked.mdb", PlayListFileKind::Other},
        {"folder.mdb", PlayListFileKind::Other},
        {"pipe.mdb", PlayListFileKind::Other},
        {"missing.mdb", PlayListFileKind::Unknown}, // the copy says what is wrong with it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray before = Digest(path(c.file));
        EXPECT_STREQ(Name(PlayListFileKindOf(path(c.file))), Name(c.kind));
        EXPECT_EQ(Digest(path(c.file)), before) << "the file is only read";
    }
}
