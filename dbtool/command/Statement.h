#pragma once
// A prepared statement, finalized when it goes.
#include "Database.h"
#include <string>

namespace dbcompact {

class Statement {
public:
    // Prepares one statement; a failure raises the connection's Failure.
    Statement(Database& db, const std::string& sql) : db_(db)
    {
        if (sqlite3_prepare_v2(db.handle(), sql.c_str(), -1, &statement_, nullptr) != SQLITE_OK)
            db.fail("cannot prepare \"" + sql.substr(0, 60) + "\"");
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return statement_; }
    Database& database() const { return db_; }

private:
    Database& db_;
    sqlite3_stmt* statement_ = nullptr;
};

} // namespace dbcompact
