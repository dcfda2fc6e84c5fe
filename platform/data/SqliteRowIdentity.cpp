// SQLite engine: which row a change or a deletion reaches. A row of a table with a key of its
// own (an INTEGER PRIMARY KEY, which is its row number) keeps its number through a
// compaction; the rows of a table without one are renumbered by it, and by a database
// copied into the file, so such a row is found by the values it was read with.
#include "SqliteEngine.h"

#include "DataError.h"
#include "InterfaceLanguage.h"

#include <algorithm>
#include <sqlite3.h>

// Takes the write lock for a search and the write that follows it, so that no other program
// changes the table in between; rolled back unless committed. Inside a transaction that is
// already open it does nothing. Its statements fail as every statement of the engine does, but
// unlike execute() they do not count as changes: only the write between them does.
class SqliteEngine::WriteLock {
public:
    explicit WriteLock(SqliteEngine& engine)
        : engine_(sqlite3_get_autocommit(engine.db_) ? &engine : nullptr)
    {
        if (engine_)
            run("BEGIN IMMEDIATE");
    }
    ~WriteLock()
    {
        if (engine_)
            sqlite3_exec(engine_->db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

    // A commit that fails (a full disk, say) is rolled back when the lock goes.
    void commit()
    {
        if (engine_)
            run("COMMIT");
        engine_ = nullptr;
    }

private:
    void run(const char* sql) const
    {
        if (sqlite3_exec(engine_->db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            engine_->fail();
    }

    SqliteEngine* engine_;
};

quint64 SqliteEngine::rebuildCount()
{
    // The schema cookie moves with every compaction and every database copied in.
    sqlite3_stmt* st = cached(QStringLiteral("PRAGMA schema_version"));
    const qint64 version = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -2;
    sqlite3_reset(st);
    if (version != schemaVersion_) {
        if (schemaVersion_ != -1)
            ++rebuilds_;
        schemaVersion_ = version;
        ownKeys_.clear();
    }
    return rebuilds_;
}

bool SqliteEngine::hasOwnKey(const QString& table)
{
    auto found = ownKeys_.constFind(table.toLower());
    if (found != ownKeys_.constEnd())
        return *found;
    // The row number is the key when it stands for the one primary key column, declared
    // INTEGER.
    sqlite3_stmt* st = prepare(QStringLiteral("PRAGMA table_info(%1)").arg(quoteName(table)));
    int keyColumns = 0;
    bool integerKey = false;
    while (sqlite3_step(st) == SQLITE_ROW) {
        if (sqlite3_column_int(st, 5) == 0)
            continue;
        ++keyColumns;
        const char* type = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
        integerKey = QByteArray(type ? type : "").trimmed().toUpper() == "INTEGER";
    }
    sqlite3_finalize(st);
    const bool own = keyColumns == 1 && integerKey;
    ownKeys_.insert(table.toLower(), own);
    return own;
}

std::optional<qint64> SqliteEngine::rowNow(const QString& table, const ReadRow& row)
{
    QString columns;
    for (const QString& f : row.fields)
        columns += QStringLiteral(",") + quoteName(f);
    sqlite3_stmt* st =
        prepare(QStringLiteral("SELECT rowid%1 FROM %2").arg(columns, quoteName(table)));
    ResultTable now;
    try {
        now = read(st, true);
    } catch (...) {
        sqlite3_finalize(st);
        throw;
    }
    sqlite3_finalize(st);

    // Every value as read, a null matching only a null.
    std::vector<qint64> holding;
    for (int r = 0; r < now.rows.rowCount(); ++r) {
        bool same = true;
        for (int f = 0; same && f < int(row.values.size()); ++f)
            same = now.rows.value(r, f) == row.values[size_t(f)];
        if (same)
            holding.push_back(now.rows.key(r));
    }
    // The row read is still at its number unless a rebuild may have renumbered the rows;
    // otherwise only a row that no other can be taken for.
    if (!row.keyMayHaveMoved && std::find(holding.begin(), holding.end(), row.key) != holding.end())
        return row.key;
    if (holding.size() == 1)
        return holding.front();
    if (holding.size() > 1 && row.keyMayHaveMoved)
        throw RowGoneError(
            LayerText("The file was rebuilt since '%1' was read and holds the row more than once")
                .arg(table));
    return std::nullopt;
}

qint64 SqliteEngine::updateReadRow(const QString& table, const ReadRow& row,
                                   const QStringList& fields, const std::vector<FieldValue>& values)
{
    requireOwnFile();
    if (hasOwnKey(table))
        return updateRow(table, row.key, fields, values);
    WriteLock lock(*this);
    const std::optional<qint64> key = rowNow(table, row);
    if (!key)
        throw RowGoneError(
            LayerText("The row to change is no longer in the table '%1'").arg(table));
    const qint64 newKey = updateRow(table, *key, fields, values);
    lock.commit();
    return newKey;
}

void SqliteEngine::deleteReadRow(const QString& table, const ReadRow& row)
{
    requireOwnFile();
    if (hasOwnKey(table)) {
        deleteRow(table, row.key);
        return;
    }
    WriteLock lock(*this);
    const std::optional<qint64> key = rowNow(table, row);
    if (!key)
        throw RowGoneError(
            LayerText("The row to delete is no longer in the table '%1'").arg(table));
    deleteRow(table, *key);
    lock.commit();
}
