#include "PlayListFile.h"

#include "RegularFile.h"
#include "SqliteEngine.h"

#include <QFile>
#include <cerrno>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>

std::optional<bool> HasSqliteHeader(const QString& file)
{
    const int fd = OpenRegularFileForReading(file);
    if (fd < 0) {
        // These two errno values count as a file of another kind (false); any other failure to
        // open counts as unreadable.
        if (errno == EISDIR || errno == ENODEV)
            return false;
        return std::nullopt;
    }
    QFile in;
    // With AutoCloseHandle the QFile closes fd itself; the descriptor is closed here only when
    // open fails.
    if (!in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    // A file shorter than 16 bytes reads fewer bytes and so compares unequal.
    return in.read(16) == QByteArray("SQLite format 3\0", 16);
}

PlayListFileKind PlayListFileKindOf(const QString& file)
{
    const std::optional<bool> sqlite = HasSqliteHeader(file);
    if (!sqlite)
        return PlayListFileKind::Unknown;
    if (!*sqlite)
        return PlayListFileKind::Other;
    // Read only: the chosen file is not touched, a log beside it is read as a reader would.
    sqlite3* db = nullptr;
    PlayListFileKind kind = PlayListFileKind::Unknown;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr)
        == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            kind = sqlite3_column_int(statement, 0) == PlayListApplicationId
                       ? PlayListFileKind::PlayList
                       : PlayListFileKind::Other;
        else if (sqlite3_errcode(db) == SQLITE_NOTADB)
            kind = PlayListFileKind::Other;
        sqlite3_finalize(statement);
    }
    // Called also when opening failed, since sqlite3_open_v2 may hand back a connection even then.
    sqlite3_close_v2(db);
    return kind;
}
