#include "SqliteFile.h"

#include "InterfaceLanguage.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <sqlite3.h>

namespace {

// One try at opening: the connection, or the result code and the reason when it failed.
struct Attempt {
    sqlite3* db = nullptr;
    int code = SQLITE_OK;
    int systemError = 0;
    QString why;
};

// The file's name as an SQLite URI, every byte that could read as a part of one escaped.
QByteArray uriOf(const QString& file, const char* query = "")
{
    return "file:" + QFile::encodeName(file).toPercentEncoding("/") + query;
}

// Codes that mean the file or the files beside it may not be written here.
bool cannotWriteHere(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY || primary == SQLITE_PERM;
}

bool heldByAnother(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

QString reasonOf(sqlite3* db, int code)
{
    if (!db)
        return QString::fromUtf8(sqlite3_errstr(code));
    // The system's own words where the engine failed on a system call.
    const int primary = code & 0xff;
    const int error = sqlite3_system_errno(db);
    if ((primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR) && error != 0)
        return QString::fromLocal8Bit(std::strerror(error));
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// Opens and reads the schema's version from the first page, which in write-ahead-log mode
// also opens the index beside the file. A file that opens but fails that read for another
// reason than access or a lock is kept: the caller's first read tells what it is.
Attempt attempt(const QByteArray& uri, int flags, int busyTimeoutMs)
{
    Attempt a;
    a.code = sqlite3_open_v2(uri.constData(), &a.db, flags | SQLITE_OPEN_URI, nullptr);
    if (a.code == SQLITE_OK) {
        sqlite3_extended_result_codes(a.db, 1);
        sqlite3_busy_timeout(a.db, busyTimeoutMs);
        a.code = sqlite3_exec(a.db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
        if (a.code != SQLITE_OK)
            a.code = sqlite3_extended_errcode(a.db);
        if (a.code == SQLITE_OK || !(cannotWriteHere(a.code) || heldByAnother(a.code)))
            return a;
    }
    a.why = reasonOf(a.db, a.code);
    a.systemError = a.db ? sqlite3_system_errno(a.db) : 0;
    sqlite3_close_v2(a.db);
    a.db = nullptr;
    return a;
}

[[noreturn]] void fail(const QString& file, const Attempt& a)
{
    if (heldByAnother(a.code))
        throw SqliteFileError(
            LayerText("The database file '%1' is in use by another program").arg(file), a.code,
            a.systemError);
    throw SqliteFileError(LayerText("Cannot open the database file '%1': %2").arg(file, a.why),
                          a.code, a.systemError);
}

} // namespace

bool SqliteSideFilesPresent(const QString& file)
{
    return QFileInfo::exists(file + QStringLiteral("-wal"))
           || QFileInfo::exists(file + QStringLiteral("-journal"));
}

SqliteFile OpenSqliteFile(const QString& file, SqliteUse use, int extraFlags, int busyTimeoutMs)
{
    if (use == SqliteUse::ReadWrite) {
        const Attempt a = attempt(uriOf(file), SQLITE_OPEN_READWRITE | extraFlags, busyTimeoutMs);
        if (a.db)
            return {a.db, sqlite3_db_readonly(a.db, "main") == 1 ? SqliteAccess::ReadOnly
                                                                 : SqliteAccess::ReadWrite};
        if (!cannotWriteHere(a.code))
            fail(file, a);
    }
    // Changes left in a log beside the file are part of it: read through SQLite's locks.
    if (SqliteSideFilesPresent(file)) {
        const Attempt a = attempt(uriOf(file), SQLITE_OPEN_READONLY | extraFlags, busyTimeoutMs);
        if (a.db)
            return {a.db, SqliteAccess::ReadOnly};
        if (cannotWriteHere(a.code))
            throw SqliteFileError(
                LayerText("Changes left beside the database file '%1' cannot be read here")
                    .arg(file),
                a.code, a.systemError);
        fail(file, a);
    }
    // No log: nobody writes the file now, and it is whole as it stands on disk.
    const Attempt a =
        attempt(uriOf(file, "?immutable=1"), SQLITE_OPEN_READONLY | extraFlags, busyTimeoutMs);
    if (a.db)
        return {a.db, SqliteAccess::AsStored};
    fail(file, a);
}
