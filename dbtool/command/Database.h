#pragma once
// One SQLite connection, closed when the object goes. Every failure of the engine becomes a
// Failure with the engine's message and the file's name.
#include "Failure.h"
#include <sqlite3.h>
#include <string>
#include <vector>

namespace dbcompact {

enum class Access {
    ReadWrite,       // the file is to be written: one that may not be written fails
    ReadWhereStored, // read and written where allowed, read-only where the file lies read-only
    ReadOnly         // only read: the file stays exactly as it is
};

class Database {
public:
    // Opens an existing file (never creates one).
    explicit Database(const std::string& path, Access access = Access::ReadWrite);
    // An empty database in memory.
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::string& path() const { return path_; }
    sqlite3* handle() const { return db_; }

    // Runs one or more statements that take no parameters and return nothing of interest.
    void execute(const std::string& sql);
    // Runs one statement with text parameters bound in order.
    void execute(const std::string& sql, const std::vector<std::string>& parameters);
    // The rows of one query, each column as text (null reads as empty).
    std::vector<std::vector<std::string>> rows(const std::string& sql,
                                               const std::vector<std::string>& parameters = {});
    // The messages of PRAGMA integrity_check; empty when the database is sound.
    std::vector<std::string> integrityProblems();

    [[noreturn]] void fail(const std::string& what) const;
    // What kept the last statement from running, for the operator.
    Fault fault() const;

private:
    sqlite3_stmt* prepare(const std::string& sql, const std::vector<std::string>& parameters);

    std::string path_;
    sqlite3* db_ = nullptr;
};

// A name quoted for a statement.
std::string QuotedName(const std::string& name);

// The number that PRAGMA name reads (application_id, user_version, page_size); 0 when it reads
// nothing.
long long PragmaNumber(Database& db, const std::string& name);

} // namespace dbcompact
