#include "Recovery.h"
#include <climits>
#include <filesystem>
#include <optional>

namespace dbcompact {

namespace {

// A prepared statement, finalized when it goes.
class Statement {
public:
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

bool heldByAnother(int code)
{
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

// The rows of one table from a row number on, in the order of their row numbers.
class TableScan {
public:
    TableScan(Database& source, const std::string& table)
        : scan_(source,
                "SELECT rowid, * FROM " + QuotedName(table) + " WHERE rowid >= ?1 ORDER BY rowid")
    {
    }
    sqlite3_stmt* get() const { return scan_.get(); }

    // Starts at the row number from: the first step's code. A lock held by another program
    // ends the recovery: waiting it out is the operator's choice, not a damaged page.
    int start(sqlite3_int64 from)
    {
        sqlite3_reset(scan_.get());
        sqlite3_bind_int64(scan_.get(), 1, from);
        return step();
    }
    int step()
    {
        const int rc = sqlite3_step(scan_.get());
        if (heldByAnother(rc))
            scan_.database().fail("cannot read the damaged database");
        return rc;
    }
    // Whether reading can start at the row number from (there is a row there or none after).
    bool readableFrom(sqlite3_int64 from)
    {
        const int rc = start(from);
        return rc == SQLITE_ROW || rc == SQLITE_DONE;
    }

private:
    Statement scan_;
};

// The first row number after bad from which reading works again: the step doubles until
// one is found, then halves back to the first.
std::optional<sqlite3_int64> nextReadable(TableScan& scan, sqlite3_int64 bad)
{
    // Rows are numbered from 1 on: a damaged first page is passed over from there.
    const __int128 base = bad < 0 ? -1 : bad;
    __int128 unreadable = bad;
    std::optional<__int128> readable;
    for (int k = 0; k < 64 && !readable; ++k) {
        const __int128 probe = base + (__int128(1) << k);
        if (probe > LLONG_MAX)
            break;
        if (scan.readableFrom(sqlite3_int64(probe)))
            readable = probe;
        else
            unreadable = probe;
    }
    if (!readable)
        return std::nullopt;
    while (*readable - unreadable > 1) {
        const __int128 middle = unreadable + (*readable - unreadable) / 2;
        if (scan.readableFrom(sqlite3_int64(middle)))
            readable = middle;
        else
            unreadable = middle;
    }
    return sqlite3_int64(*readable);
}

// Copies the rows of one table that can be read; the table exists in the target.
RecoveredTable copyTable(Database& source, Database& target, const std::string& table)
{
    RecoveredTable result{table};
    TableScan scan(source, table);
    const int columns = sqlite3_column_count(scan.get());
    std::string names = "rowid", marks = "?1";
    for (int c = 1; c < columns; ++c) {
        names += ", " + QuotedName(sqlite3_column_name(scan.get(), c));
        marks += ", ?" + std::to_string(c + 1);
    }
    Statement insert(target, "INSERT INTO " + QuotedName(table) + " (" + names + ") VALUES ("
                                 + marks + ")");

    sqlite3_int64 from = LLONG_MIN;
    for (;;) {
        int rc = scan.start(from);
        std::optional<sqlite3_int64> last;
        for (; rc == SQLITE_ROW; rc = scan.step()) {
            last = sqlite3_column_int64(scan.get(), 0);
            sqlite3_reset(insert.get());
            for (int c = 0; c < columns; ++c)
                sqlite3_bind_value(insert.get(), c + 1, sqlite3_column_value(scan.get(), c));
            const int stored = sqlite3_step(insert.get());
            if (stored == SQLITE_DONE)
                ++result.rows;
            else if ((stored & 0xff) == SQLITE_CONSTRAINT)
                result.whole = false; // a damaged row that clashes with one read before
            else
                target.fail("cannot store a recovered row");
        }
        if (rc == SQLITE_DONE)
            break;
        // A page that cannot be read: go on after it.
        result.whole = false;
        if (last && *last == LLONG_MAX)
            break;
        const std::optional<sqlite3_int64> next = nextReadable(scan, last ? *last + 1 : from);
        if (!next)
            break;
        from = *next;
    }
    return result;
}

struct SchemaObject {
    std::string type, name, sql;
};

} // namespace

std::vector<RecoveredTable> RecoverRows(Database& source, Database& target)
{
    // Entries of the list of tables that cannot be understood are passed over.
    source.execute("PRAGMA writable_schema = ON; PRAGMA cell_size_check = ON");
    std::vector<SchemaObject> objects;
    long long application = 0, version = 0, pageSize = 0;
    try {
        for (auto& row : source.rows("SELECT type, name, sql FROM sqlite_master "
                                     "WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite_%' "
                                     "ORDER BY rowid"))
            objects.push_back({row[0], row[1], row[2]});
        application = PragmaNumber(source, "application_id");
        version = PragmaNumber(source, "user_version");
        pageSize = PragmaNumber(source, "page_size");
    } catch (const Failure& failure) {
        if (failure.status() != ExitRefused)
            throw;
        throw Failure(ExitRefused, source.path()
                                       + ": the database is damaged where it lists its tables; "
                                         "nothing can be recovered from it");
    }

    std::vector<RecoveredTable> tables;
    target.execute("PRAGMA page_size = " + std::to_string(pageSize));
    target.execute("BEGIN");
    // Tables and indexes first, so that a damaged row that breaks a unique index is left out;
    // views and triggers once the rows are in.
    for (const char* type : {"table", "index"})
        for (const SchemaObject& object : objects)
            if (object.type == type)
                target.execute(object.sql);
    for (const SchemaObject& object : objects)
        if (object.type == "table")
            tables.push_back(copyTable(source, target, object.name));
    for (const char* type : {"view", "trigger"})
        for (const SchemaObject& object : objects)
            if (object.type == type)
                target.execute(object.sql);
    target.execute("PRAGMA application_id = " + std::to_string(application));
    target.execute("PRAGMA user_version = " + std::to_string(version));
    target.execute("COMMIT");
    return tables;
}

std::string RecoveredFileName(const std::string& source)
{
    const std::filesystem::path path(source);
    const std::string stem = path.stem().string(), extension = path.extension().string();
    for (int n = 1;; ++n) {
        const std::string name =
            stem + ".recovered" + (n == 1 ? std::string() : "-" + std::to_string(n)) + extension;
        const std::filesystem::path candidate = path.parent_path() / name;
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, ec)))
            return candidate.string();
    }
}

} // namespace dbcompact
