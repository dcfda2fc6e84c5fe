#include "DatabaseCopy.h"

#include "AtomicSave.h"
#include "DataError.h"
#include "InterfaceLanguage.h"
#include "PlayListFile.h"
#include "SqliteFile.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace {

// A writer of the other program may hold the file for a moment; the copy waits that long.
constexpr int BusyTimeoutMs = 5000;

// One connection for the length of a copy.
class Connection {
public:
    Connection(const QString& file, int flags) : file_(file)
    {
        const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &db_, flags, nullptr);
        if (rc != SQLITE_OK)
            fail(LayerText("Cannot open the database file '%1': %2"));
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, BusyTimeoutMs);
    }
    // A file opened for reading wherever it lies.
    explicit Connection(const QString& file)
        : file_(file), db_(OpenSqliteFile(file, SqliteUse::ReadWrite, 0, BusyTimeoutMs).db)
    {
    }
    ~Connection() { sqlite3_close_v2(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return db_; }
    [[noreturn]] void fail(const QString& what) const
    {
        const QString why = QString::fromUtf8(db_ ? sqlite3_errmsg(db_) : "out of memory");
        throw DataError(what.arg(file_, why));
    }

private:
    QString file_;
    sqlite3* db_ = nullptr;
};

// The whole of source into the open target, in one step: the source is read in one read
// transaction, so the copy is one moment of it, and the target is written in one transaction.
void BackUp(const Connection& source, const Connection& target)
{
    sqlite3_backup* backup = sqlite3_backup_init(target.handle(), "main", source.handle(), "main");
    if (!backup)
        target.fail(LayerText("Cannot write into the database file '%1': %2"));
    const int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc == SQLITE_DONE)
        return;
    // The error sits with the side that failed; a source that is not a database fails there.
    if (sqlite3_errcode(source.handle()) != SQLITE_OK)
        source.fail(LayerText("Cannot read the database file '%1': %2"));
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        throw DataError(
            LayerText("The database file is in use by another program; nothing was written"));
    target.fail(LayerText("Cannot write into the database file '%1': %2"));
}

// A copy kept as an archive is self-contained: its header asks for a rollback journal, made
// only while it is written, and no log or index beside it, which read-only media could not
// hold. The backup gave it the source's journal mode.
void MakeSelfContained(const Connection& copy)
{
    if (sqlite3_exec(copy.handle(), "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr)
        != SQLITE_OK)
        copy.fail(LayerText("Cannot write into the database file '%1': %2"));
}

void Copy(const QString& source, const QString& target, bool archive)
{
    if (!QFileInfo(source).isFile())
        throw DataError(LayerText("The database file '%1' does not exist").arg(source));
    // Read and write where allowed, so that a log left by a program that ended without
    // closing is recovered, and read only otherwise.
    const Connection from(source);

    if (DatabaseMayBeInUse(target)) {
        // A database that may be in use: through SQLite, under its locks.
        Connection to(target, SQLITE_OPEN_READWRITE);
        BackUp(from, to);
        if (archive)
            MakeSelfContained(to);
        return;
    }

    AtomicSave temporary(target, 0644);
    if (!temporary.isOpen())
        throw DataError(
            LayerText("Cannot write a file beside '%1': %2").arg(target, temporary.errorString()));
    const QString temporaryPath = temporary.temporaryPath();
    {
        Connection to(temporaryPath, SQLITE_OPEN_READWRITE);
        if (sqlite3_exec(to.handle(), "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)
            != SQLITE_OK)
            to.fail(LayerText("Cannot write into the database file '%1': %2"));
        BackUp(from, to);
        if (archive)
            MakeSelfContained(to);
    }
    QFile::remove(temporaryPath + QStringLiteral("-journal"));
    if (!temporary.commit())
        throw DataError(
            LayerText("Cannot replace the file '%1': %2").arg(target, temporary.errorString()));
}

} // namespace

bool DatabaseMayBeInUse(const QString& file)
{
    if (QFileInfo::exists(file + QStringLiteral("-wal")))
        return true;
    // Only a regular file is read (a pipe would wait for a writer); one that cannot be read
    // counts as not in use.
    return HasSqliteHeader(file).value_or(false);
}

void CopyDatabase(const QString& source, const QString& target)
{
    Copy(source, target, false);
}

void ArchiveDatabase(const QString& source, const QString& target)
{
    Copy(source, target, true);
}
