#include "TableRows.h"
#include <algorithm>
#include <climits>
#include <memory>
#include <optional>

namespace dbcompact {

namespace {

bool heldByAnother(int code)
{
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

// Whether a row could not be stored for what it holds: a damaged row that clashes with one
// read before or breaks a constraint of its table, or a value the table's expressions cannot
// take. Anything else (the disk, memory) ends the recovery.
bool refusedRow(int code)
{
    switch (code & 0xff) {
    case SQLITE_CONSTRAINT:
    case SQLITE_ERROR:
    case SQLITE_TOOBIG:
    case SQLITE_MISMATCH:
    case SQLITE_RANGE:
        return true;
    default:
        return false;
    }
}

// A statement prepared without raising a Failure: null when it does not prepare.
using Prepared = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

Prepared prepare(Database& db, const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db.handle(), sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    return Prepared(statement, sqlite3_finalize);
}

// The rows of one table from a row number on, in the order of their row numbers, each read
// counted against the budget.
class TableScan {
public:
    TableScan(Database& source, Prepared scan, std::int64_t budget)
        : source_(source), scan_(std::move(scan)), budget_(budget)
    {
    }
    sqlite3_stmt* get() const { return scan_.get(); }
    bool spent() const { return budget_ <= 0; }

    // Starts at the row number from: the first step's code. A lock held by another program
    // ends the recovery: waiting it out is the operator's choice, not a damaged page.
    int start(sqlite3_int64 from)
    {
        sqlite3_reset(scan_.get());
        sqlite3_bind_int64(scan_.get(), 1, from);
        return step();
    }
    // The next row's code; SQLITE_DONE once the budget is spent.
    int step()
    {
        if (spent())
            return SQLITE_DONE;
        --budget_;
        const int rc = sqlite3_step(scan_.get());
        if (heldByAnother(rc))
            source_.fail("cannot read the damaged database");
        return rc;
    }
    sqlite3_int64 rowNumber() const { return sqlite3_column_int64(scan_.get(), 0); }

    // Whether reading from the row number from gets on: it reads a row numbered above every
    // one read so far (highest), or finds none left.
    bool getsOnFrom(sqlite3_int64 from, std::optional<sqlite3_int64> highest)
    {
        const int rc = start(from);
        return (rc == SQLITE_DONE && !spent())
            || (rc == SQLITE_ROW && (!highest || rowNumber() > *highest));
    }

private:
    Database& source_;
    Prepared scan_;
    std::int64_t budget_;
};

// The first row number after bad from which reading gets on again: the step doubles until
// one is found, then halves back towards bad. Nothing when there is none (or the budget is
// spent).
std::optional<sqlite3_int64> nextReadable(TableScan& scan, sqlite3_int64 bad,
                                          std::optional<sqlite3_int64> highest)
{
    // Rows are numbered from 1 on: a damaged first page is passed over from there.
    const __int128 base = bad < 0 ? -1 : bad;
    __int128 unreadable = bad;
    std::optional<__int128> readable;
    for (int k = 0; k < 64 && !readable && !scan.spent(); ++k) {
        const __int128 probe = base + (__int128(1) << k);
        if (probe > LLONG_MAX)
            break;
        if (scan.getsOnFrom(sqlite3_int64(probe), highest))
            readable = probe;
        else
            unreadable = probe;
    }
    if (!readable)
        return std::nullopt;
    while (*readable - unreadable > 1 && !scan.spent()) {
        const __int128 middle = unreadable + (*readable - unreadable) / 2;
        if (scan.getsOnFrom(sqlite3_int64(middle), highest))
            readable = middle;
        else
            unreadable = middle;
    }
    return sqlite3_int64(*readable);
}

} // namespace

RecoveredTable CopyReadableRows(Database& source, Database& target, const std::string& table,
                                std::int64_t rowBudget)
{
    RecoveredTable result{table};
    // A table without row numbers, or one whose rows cannot be written back as they are
    // read (such as one with generated columns), cannot be read row by row.
    Prepared read = prepare(source, "SELECT rowid, * FROM " + QuotedName(table)
                                        + " WHERE rowid >= ?1 ORDER BY rowid");
    const int columns = read ? sqlite3_column_count(read.get()) : 0;
    std::string names = "rowid", marks = "?1";
    for (int c = 1; c < columns; ++c) {
        names += ", " + QuotedName(sqlite3_column_name(read.get(), c));
        marks += ", ?" + std::to_string(c + 1);
    }
    Prepared insert = prepare(target, "INSERT INTO " + QuotedName(table) + " (" + names
                                          + ") VALUES (" + marks + ")");
    if (!read || !insert) {
        result.whole = result.readable = false;
        return result;
    }
    TableScan scan(source, std::move(read), rowBudget);

    // Reading starts at from, which only grows; highest is the highest row number read.
    sqlite3_int64 from = LLONG_MIN;
    std::optional<sqlite3_int64> highest;
    for (;;) {
        int rc = scan.start(from);
        for (; rc == SQLITE_ROW; rc = scan.step()) {
            const sqlite3_int64 row = scan.rowNumber();
            highest = highest ? std::max(*highest, row) : row;
            sqlite3_reset(insert.get());
            for (int c = 0; c < columns; ++c)
                sqlite3_bind_value(insert.get(), c + 1, sqlite3_column_value(scan.get(), c));
            const int stored = sqlite3_step(insert.get());
            if (stored == SQLITE_DONE)
                ++result.rows;
            else if (refusedRow(stored))
                result.whole = false;
            else
                target.fail("cannot store a recovered row");
        }
        if (rc == SQLITE_DONE && !scan.spent())
            break;
        // A page that cannot be read: go on after it, and after every row read so far.
        result.whole = false;
        if (scan.spent() || (highest && *highest == LLONG_MAX))
            break;
        const sqlite3_int64 bad = highest ? std::max(from, *highest + 1) : from;
        const std::optional<sqlite3_int64> next = nextReadable(scan, bad, highest);
        if (!next)
            break;
        from = *next;
    }
    return result;
}

} // namespace dbcompact
