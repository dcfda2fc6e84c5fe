/*
 * Wraps one SQLite connection. It opens an existing file through OpenSqliteFile or an empty
 * database in memory, runs statements and queries with text parameters bound in order, and turns
 * each error of the engine into a Failure. faultOf turns a result code and the system's error
 * number into a Fault. It checks the primary code first (locks, permissions, a full disk), then
 * the error number, then the extended I/O codes. fail is the common exit of execute, prepare and
 * rows. The object owns db_ and closes it when it goes.
 */
#include "Database.h"
#include "SqliteFile.h"
#include <QFile>

namespace dbcompact {

namespace {

// Another program of the system may hold the file open; wait for its lock this long.
constexpr int kBusyTimeoutMs = 10000;

// Returns null and fills error when the open fails. sqlite3_open_v2 may hand back a handle even
// then, so its message is read from that handle before it is closed.
sqlite3* openFile(const std::string& path, int flags, std::string& error)
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Extended codes let faultOf tell a failed write or sync from a failed read.
    sqlite3_extended_result_codes(db, 1);
    return db;
}

// What a result code and the system's error number behind it tell the operator.
Fault faultOf(int code, int systemError)
{
    // Masking keeps the primary code: SQLITE_IOERR_WRITE (778) & 0xff gives SQLITE_IOERR (10).
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Fault::InUse;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return Fault::ReadOnly;
    case SQLITE_FULL:
        return Fault::NoSpace;
    default:
        break;
    }
    // The error number is asked before the extended codes, so an IOERR_WRITE behind EACCES reads
    // as ReadOnly rather than Unwritable.
    if (const Fault fault = FaultOfSystemError(systemError, Fault::Unknown);
        fault != Fault::Unknown)
        return fault;
    switch (code) {
    case SQLITE_IOERR_WRITE:
    case SQLITE_IOERR_FSYNC:
    case SQLITE_IOERR_TRUNCATE:
    case SQLITE_IOERR_DIR_FSYNC:
        return Fault::Unwritable;
    default:
        return (code & 0xff) == SQLITE_IOERR || (code & 0xff) == SQLITE_CANTOPEN ? Fault::Unreadable
                                                                                 : Fault::Unknown;
    }
}

} // namespace

Database::Database(const std::string& path, Access access) : path_(path)
{
    SqliteFile opened;
    try {
        opened =
            OpenSqliteFile(QFile::decodeName(path.c_str()),
                           access == Access::ReadOnly ? SqliteUse::ReadOnly : SqliteUse::ReadWrite,
                           0, kBusyTimeoutMs);
    } catch (const SqliteFileError& error) {
        // Not even read: a lock, or a file that cannot be read here (with a log beside it
        // that cannot be read where its folder cannot be written).
        Fault fault = faultOf(error.code(), error.systemError());
        // Any fault but a lock is replaced, so a ReadOnly or NoSpace from the codes gives way to
        // what the side files beside the database tell.
        if (fault != Fault::InUse)
            fault = SqliteSideFilesPresent(QFile::decodeName(path.c_str())) ? Fault::ReadOnly
                                                                            : Fault::Unreadable;
        throw Failure(ExitFailed, path + ": " + error.message().toStdString(), fault, path);
    }
    db_ = opened.db;
    // The open may fall back to read-only. The handle is closed here because a constructor that
    // throws never runs the destructor.
    if (access == Access::ReadWrite && opened.access != SqliteAccess::ReadWrite) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw Failure(ExitFailed,
                      path
                          + ": the file cannot be written where it lies (read-only media or "
                            "a folder that may not be written); nothing was changed",
                      Fault::ReadOnly, path);
    }
}

std::string QuotedName(const std::string& name)
{
    // Each double quote is doubled inside the quotes: a"b gives "a""b".
    std::string out = "\"";
    for (char c : name) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

long long PragmaNumber(Database& db, const std::string& name)
{
    auto rows = db.rows("PRAGMA " + name);
    // Only the first column of the first row is read, e.g. page_size gives "4096" and so 4096.
    // Text that is no number makes std::stoll throw.
    return rows.empty() || rows[0].empty() ? 0 : std::stoll(rows[0][0]);
}

Database::Database() : path_(":memory:")
{
    std::string error;
    db_ = openFile(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY, error);
    if (!db_)
        throw Failure(ExitFailed, "cannot open a database in memory: " + error);
}

Database::~Database()
{
    sqlite3_close(db_);
}

Fault Database::fault() const
{
    // This reads the last error on the connection, so it is only meaningful right after the call
    // that failed.
    return faultOf(sqlite3_extended_errcode(db_), sqlite3_system_errno(db_));
}

void Database::fail(const std::string& what) const
{
    // Only the primary code is compared. A refusal carries no fault and no file, so TellsOfDamage
    // reads it as damage.
    int code = sqlite3_errcode(db_) & 0xff;
    // A file that is damaged or no database at all is refused; anything else is a failure
    // to do the work (a lock held elsewhere, a full disk, ...).
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB)
        throw Failure(ExitRefused, path_ + ": " + what + ": " + sqlite3_errmsg(db_));
    throw Failure(ExitFailed, path_ + ": " + what + ": " + sqlite3_errmsg(db_), fault(), path_);
}

void Database::execute(const std::string& sql)
{
    // sqlite3_exec runs each statement of sql in turn and stops at the first error. The message
    // quotes at most 60 characters of the SQL.
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        fail("cannot run \"" + sql.substr(0, 60) + "\"");
}

sqlite3_stmt* Database::prepare(const std::string& sql, const std::vector<std::string>& parameters)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        fail("cannot prepare \"" + sql.substr(0, 60) + "\"");
    // Parameters bind to ?1, ?2, ... by position, always as text. SQLITE_TRANSIENT makes SQLite
    // copy each string, so the vector need not outlive the statement.
    for (size_t i = 0; i < parameters.size(); ++i)
        sqlite3_bind_text(statement, static_cast<int>(i + 1), parameters[i].c_str(),
                          static_cast<int>(parameters[i].size()), SQLITE_TRANSIENT);
    return statement;
}

void Database::execute(const std::string& sql, const std::vector<std::string>& parameters)
{
    sqlite3_stmt* statement = prepare(sql, parameters);
    int rc;
    // Result rows are stepped through and dropped. Any code other than SQLITE_DONE ends the loop
    // and fails.
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) { }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE)
        fail("cannot run \"" + sql.substr(0, 60) + "\"");
}

std::vector<std::vector<std::string>> Database::rows(const std::string& sql,
                                                     const std::vector<std::string>& parameters)
{
    sqlite3_stmt* statement = prepare(sql, parameters);
    std::vector<std::vector<std::string>> result;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        std::vector<std::string> row;
        // Every column comes as text, so NULL and '' both read as an empty string, and a number
        // reads as its decimal text.
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            const unsigned char* text = sqlite3_column_text(statement, c);
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        result.push_back(std::move(row));
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE)
        fail("cannot read \"" + sql.substr(0, 60) + "\"");
    return result;
}

std::vector<std::string> Database::integrityProblems()
{
    std::vector<std::string> problems;
    // integrity_check(20) reports at most 20 problems. A sound database yields the single row
    // "ok", which is skipped, so the result is empty.
    for (auto& row : rows("PRAGMA integrity_check(20)"))
        if (row.empty() || row[0] != "ok")
            problems.push_back(row.empty() ? "" : row[0]);
    return problems;
}

} // namespace dbcompact
