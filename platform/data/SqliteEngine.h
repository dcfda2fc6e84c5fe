#pragma once
// The engine behind the play-list files: an SQLite database in write-ahead-log mode, so
// that the list manager and the player may hold the same file open at once; a writer that
// finds the file busy waits up to a few seconds. The engine knows the file it opened by its
// device and inode, so that it notices when another file took its name, and writes nothing
// into a file that is no longer at its name. A table without a key of its own (its rows known
// only by their row numbers, which a compaction renumbers) is written only into the row that
// still holds the values read. A file that may not be written where it lies is opened for
// reading only (SqliteFile.h).
#include "DataEngine.h"
#include "SqliteFile.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

// The mark that the schema sets on every play-list database of this system.
inline constexpr int PlayListApplicationId = 1347174745;

class SqliteEngine : public DataEngine {
public:
    // Opens an existing play-list file; raises a DataError that names the file when it is
    // missing, unreadable or not a play-list database of this system. Never creates one.
    explicit SqliteEngine(const QString& file);
    ~SqliteEngine() override;
    SqliteEngine(const SqliteEngine&) = delete;
    SqliteEngine& operator=(const SqliteEngine&) = delete;

    QString sourceName() const override { return file_; }
    void releaseLog() override;
    QSet<QString> reservedNames() const override;
    QString quoteName(const QString& name) const override;
    bool sourceReplaced() const override;
    quint64 changeCount() override;
    quint64 rebuildCount() override;

    qint64 execute(const QString& sql) override;
    ResultTable query(const PreparedStatement& statement) override;
    ResultTable readTable(const QString& table) override;
    qint64 insertRow(const QString& table, const QStringList& fields,
                     const std::vector<FieldValue>& values) override;
    qint64 updateRow(const QString& table, qint64 key, const QStringList& fields,
                     const std::vector<FieldValue>& values) override;
    void deleteRow(const QString& table, qint64 key) override;
    qint64 updateReadRow(const QString& table, const ReadRow& row, const QStringList& fields,
                         const std::vector<FieldValue>& values) override;
    void deleteReadRow(const QString& table, const ReadRow& row) override;

private:
    // The write lock held over a search for a row and the write into it.
    class WriteLock;

    [[noreturn]] void fail(const QString& context = {}) const;
    void requireOwnFile() const;
    bool writtenSinceReadAsStored() const;
    sqlite3_stmt* prepare(const QString& sql) const; // caller finalizes
    sqlite3_stmt* cached(const QString& sql);        // kept until closed
    // A text is bound from `text`, which must outlive the statement's run.
    void bind(sqlite3_stmt* st, int position, const FieldValue& v, QByteArray& text) const;
    ResultTable read(sqlite3_stmt* st, bool withKeys) const;
    // Whether the table's row numbers are a key of its own, which a rebuild keeps.
    bool hasOwnKey(const QString& table);
    // The key of the row that holds what was read; none when no row does, or when more than
    // one does and the key read cannot tell which.
    std::optional<qint64> rowNow(const QString& table, const ReadRow& row);

    QString file_;
    sqlite3* db_ = nullptr;
    QHash<QString, sqlite3_stmt*> statements_;
    // The statement of the last insertion and what it inserts into (one of statements_).
    sqlite3_stmt* lastInsert_ = nullptr;
    QString lastInsertTable_;
    QStringList lastInsertFields_;
    // The file opened, and the changes counted.
    quint64 device_ = 0;
    quint64 inode_ = 0;
    quint64 changes_ = 0;
    qint64 dataVersion_ = -1;
    // The schema cookie last seen, which a rebuild moves, and the rebuilds counted.
    qint64 schemaVersion_ = -1;
    quint64 rebuilds_ = 0;
    QHash<QString, bool> ownKeys_;
    // How the file was opened, and for a file read as stored, its state then.
    SqliteAccess access_ = SqliteAccess::ReadWrite;
    QByteArray storedState_;
};
