#include "RawSqlite.h"

#include "BenchTiming.h"

#include <QFile>
#include <cstdio>
#include <sqlite3.h>

namespace {

// An open connection set up as the data layer's engine sets up its own; null on failure.
sqlite3* OpenLikeTheEngine(const QString& file)
{
    sqlite3* db = nullptr;
    // NOMUTEX drops sqlite3's per-call locking; each connection here is opened, used and closed
    // within a single function.
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK) {
        // sqlite3_open_v2 can return a handle even when it fails, so its message is printed before
        // it is closed; sqlite3_close_v2 accepts null.
        std::fprintf(stderr, "%s: %s\n", qPrintable(file), db ? sqlite3_errmsg(db) : "cannot open");
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "PRAGMA wal_autocheckpoint=10000; PRAGMA cache_size=-4096;"
                 "PRAGMA mmap_size=268435456",
                 nullptr, nullptr, nullptr);
    return db;
}

bool Run(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
    return false;
}

void BindText(sqlite3_stmt* st, int column, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes sqlite3 copy the bytes, which is needed because utf8 is destroyed
    // when this function returns.
    sqlite3_bind_text(st, column, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Stores the rows by one prepared INSERT, a commit after each row or one for all of them.
double RawInsertMs(const QString& file, const std::vector<PlayadRow>& rows, bool commitEachRow)
{
    sqlite3* db = OpenLikeTheEngine(file);
    if (!db)
        return -1;
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(db,
                           "INSERT INTO playad (\"index\", begintime, playlist, mute, ad, week)"
                           " VALUES (?, ?, ?, ?, NULL, ?)",
                           -1, &insert, nullptr)
        != SQLITE_OK) {
        std::fprintf(stderr, "prepare: %s\n", sqlite3_errmsg(db));
        sqlite3_close_v2(db);
        return -1;
    }
    bool ok = true;
    // The clock starts after open and prepare, so only the transactions and inserts are timed.
    const qint64 start = NowNs();
    // In one-commit mode a single BEGIN wraps every row. In per-row mode each row gets its own
    // BEGIN and COMMIT, and "ok &&" skips those statements once something has failed.
    if (!commitEachRow)
        ok = Run(db, "BEGIN");
    for (const PlayadRow& row : rows) {
        if (commitEachRow)
            ok = ok && Run(db, "BEGIN");
        sqlite3_bind_int64(insert, 1, row.index);
        // begintime is stored as a fraction of a day: 12:00:00 is 43,200,000 ms / 86,400,000 =
        // 0.5.
        sqlite3_bind_double(insert, 2, row.begin.msecsSinceStartOfDay() / 86400000.0);
        BindText(insert, 3, row.playlist);
        sqlite3_bind_int(insert, 4, row.mute ? 1 : 0);
        BindText(insert, 5, row.week);
        if (sqlite3_step(insert) != SQLITE_DONE) {
            std::fprintf(stderr, "insert: %s\n", sqlite3_errmsg(db));
            ok = false;
        }
        // Resetting lets the same prepared statement run again for the next row, whose binds
        // replace these.
        sqlite3_reset(insert);
        if (commitEachRow)
            ok = ok && Run(db, "COMMIT");
        // The first failure stops the loop, and in one-commit mode the final COMMIT is then
        // skipped as well.
        if (!ok)
            break;
    }
    if (!commitEachRow)
        ok = ok && Run(db, "COMMIT");
    // The elapsed time is taken before finalize and close, so teardown is not counted.
    const double ms = (NowNs() - start) / 1e6;
    sqlite3_finalize(insert);
    sqlite3_close_v2(db);
    return ok ? ms : -1;
}

} // namespace

double RawPerRowCommitMs(const QString& file, const std::vector<PlayadRow>& rows)
{
    return RawInsertMs(file, rows, true);
}

double RawOneCommitMs(const QString& file, const std::vector<PlayadRow>& rows)
{
    return RawInsertMs(file, rows, false);
}

double RawStepMs(const QString& file, const char* query, long* count)
{
    sqlite3* db = OpenLikeTheEngine(file);
    if (!db)
        return -1;
    // Unlike the inserts, the prepare of the query falls inside the timed span here.
    const qint64 start = NowNs();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, query, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", query, sqlite3_errmsg(db));
        sqlite3_close_v2(db);
        return -1;
    }
    long rows = 0;
    int rc;
    // Each SQLITE_ROW counts one row without reading any column. Any other code ends the loop, and
    // only SQLITE_DONE counts as success.
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        ++rows;
    const double ms = (NowNs() - start) / 1e6;
    if (rc != SQLITE_DONE)
        std::fprintf(stderr, "%s: %s\n", query, sqlite3_errmsg(db));
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
    // count receives the rows stepped even when stepping failed partway.
    if (count)
        *count = rows;
    return rc == SQLITE_DONE ? ms : -1;
}
