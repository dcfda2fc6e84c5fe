#include "SqliteEngine.h"

#include "DataError.h"
#include "InterfaceLanguage.h"
#include "SqliteFile.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

constexpr int BusyTimeoutMs = 5000;

// Holds a prepared statement for the length of a call.
struct Statement {
    sqlite3_stmt* st;
    ~Statement() { sqlite3_finalize(st); }
};

// Resets a cached statement when a call leaves, also by an error.
struct Reset {
    sqlite3_stmt* st;
    ~Reset()
    {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
};

// SQLite keeps memory statistics behind a process-wide lock taken on every allocation;
// nothing here reads them, so they are switched off before the library starts.
void configureLibraryOnce()
{
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)configured;
}

FieldType typeOfDeclaration(const char* declared, int storageClass)
{
    const QByteArray d = QByteArray(declared ? declared : "").toUpper();
    if (d.contains("INT"))
        return FieldType::Integer;
    if (d.contains("BOOL") || d.contains("BIT"))
        return FieldType::Boolean;
    if (d.contains("DATE") || d.contains("TIME"))
        return FieldType::DateTime;
    if (d.contains("CHAR") || d.contains("TEXT") || d.contains("CLOB"))
        return FieldType::Text;
    if (d.contains("REAL") || d.contains("FLOA") || d.contains("DOUB") || d.contains("NUM")
        || d.contains("DEC"))
        return FieldType::Float;
    switch (storageClass) {
    case SQLITE_INTEGER:
        return FieldType::Integer;
    case SQLITE_FLOAT:
        return FieldType::Float;
    default:
        return FieldType::Text;
    }
}

// The device and inode of the file at a name; false when there is none.
bool fileIdentity(const QString& file, quint64& device, quint64& inode)
{
    struct stat st { };
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return false;
    device = quint64(st.st_dev);
    inode = quint64(st.st_ino);
    return true;
}

// The size and time of the last change of the file at a name, to tell when it was written.
QByteArray storedStateOf(const QString& file)
{
    struct stat st { };
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return QByteArray();
    return QByteArray::number(qint64(st.st_size)) + ' '
           + QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.'
           + QByteArray::number(qint64(st.st_mtim.tv_nsec));
}

// Why the name cannot be opened as a database file when it is not that of a regular file
// (following links); empty for a regular file.
QString notAFileReason(const QString& file)
{
    struct stat st { };
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return LayerText("The database file '%1' does not exist").arg(file);
    if (S_ISREG(st.st_mode))
        return QString();
    if (S_ISDIR(st.st_mode))
        return LayerText("'%1' is a folder, not a database file").arg(file);
    if (S_ISFIFO(st.st_mode))
        return LayerText("'%1' is a named pipe (FIFO), not a database file").arg(file);
    return LayerText("'%1' is a device or a socket, not a database file").arg(file);
}

} // namespace

SqliteEngine::SqliteEngine(const QString& file) : file_(file)
{
    const QString notOurs =
        LayerText("The file '%1' is not a play-list database of this system").arg(file);
    if (const QString reason = notAFileReason(file); !reason.isEmpty())
        throw DataError(reason);
    configureLibraryOnce();
    // One engine is used by one thread only, so the connection goes without its own lock,
    // which every step and every column read would otherwise take and release. A file that
    // may not be written here (read-only media, a folder the user may only read) is read.
    const SqliteFile opened =
        OpenSqliteFile(file, SqliteUse::ReadWrite, SQLITE_OPEN_NOMUTEX, BusyTimeoutMs);
    db_ = opened.db;
    access_ = opened.access;
    if (!fileIdentity(file, device_, inode_)) {
        sqlite3_close_v2(db_);
        throw DataError(LayerText("The database file '%1' does not exist").arg(file));
    }
    try {
        Statement id{prepare(QStringLiteral("PRAGMA application_id"))};
        if (sqlite3_step(id.st) != SQLITE_ROW
            || sqlite3_column_int(id.st, 0) != PlayListApplicationId)
            throw DataError(notOurs);
    } catch (const DataError& e) {
        sqlite3_close_v2(db_);
        if (e.cause() == DataError::Cause::Damaged)
            throw;
        throw DataError(e.message() == notOurs ? notOurs
                                               : LayerText("%1: %2").arg(notOurs, e.message()));
    }
    // A copy made elsewhere may have left write-ahead logging; a read-only file stays as it is.
    if (access_ == SqliteAccess::ReadWrite)
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    storedState_ = storedStateOf(file);
    // Each stored row is one commit; the log is synced at checkpoints, which keeps every
    // committed row through a crash of the program and the file consistent through a power
    // loss.
    // Pages of the file are read through a memory map rather than a read call each (writes
    // still go through the log), which makes reading a whole large table some 20% faster.
    sqlite3_exec(db_,
                 "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=10000;"
                 "PRAGMA cache_size=-4096; PRAGMA mmap_size=268435456",
                 nullptr, nullptr, nullptr);
}

SqliteEngine::~SqliteEngine()
{
    for (sqlite3_stmt* st : std::as_const(statements_))
        sqlite3_finalize(st);
    // Move what the log holds into the file and empty the log, as far as that goes without
    // waiting: a reader of the other program keeps the part it may still read, and the log
    // is emptied by a later checkpoint. Nothing that closes waits on a reader.
    sqlite3_busy_timeout(db_, 0);
    sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db_);
}

void SqliteEngine::releaseLog()
{
    // A checkpoint that empties the log truncates it; the frames of an undone transaction
    // would otherwise stay in the file until the next writer reuses them.
    sqlite3_busy_timeout(db_, 0);
    sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db_, BusyTimeoutMs);
}

QSet<QString> SqliteEngine::reservedNames() const
{
    return {QStringLiteral("index"), QStringLiteral("order"), QStringLiteral("end")};
}

QString SqliteEngine::quoteName(const QString& name) const
{
    QString n = name;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

bool SqliteEngine::sourceReplaced() const
{
    quint64 device = 0, inode = 0;
    return !fileIdentity(file_, device, inode) || device != device_ || inode != inode_
           || writtenSinceReadAsStored();
}

// A file read as it stands on disk is read without locks: once a program opens it for
// writing (its log appears) or has written it, it is opened anew under SQLite's locks.
bool SqliteEngine::writtenSinceReadAsStored() const
{
    return access_ == SqliteAccess::AsStored
           && (SqliteSideFilesPresent(file_) || storedStateOf(file_) != storedState_);
}

void SqliteEngine::requireOwnFile() const
{
    if (sourceReplaced())
        throw DataError(
            LayerText(
                "The database file '%1' was replaced or removed while it was open; nothing was written")
                .arg(file_));
}

quint64 SqliteEngine::changeCount()
{
    // data_version moves when another connection committed a change since it was last read.
    sqlite3_stmt* st = cached(QStringLiteral("PRAGMA data_version"));
    Reset reset{st};
    if (sqlite3_step(st) == SQLITE_ROW) {
        const qint64 version = sqlite3_column_int64(st, 0);
        if (version != dataVersion_)
            ++changes_;
        dataVersion_ = version;
    } else {
        ++changes_; // cannot tell: count it as a change
    }
    return changes_;
}

void SqliteEngine::fail(const QString& context) const
{
    const QString message = QString::fromUtf8(sqlite3_errmsg(db_));
    const int code = sqlite3_extended_errcode(db_);
    // A write that found no room may also end as an I/O error (growing the shared memory
    // file, say); the system's error number tells.
    const int systemError = sqlite3_system_errno(db_);
    const bool noRoom =
        (code & 0xff) == SQLITE_FULL
        || ((code & 0xff) == SQLITE_IOERR && (systemError == ENOSPC || systemError == EDQUOT));
    const bool duplicate = code == SQLITE_CONSTRAINT_PRIMARYKEY || code == SQLITE_CONSTRAINT_UNIQUE;
    const DataError::Cause cause = noRoom      ? DataError::Cause::DiskFull
                                   : duplicate ? DataError::Cause::DuplicateKey
                                               : DataError::Cause::Other;
    // The engine's words on a damaged file name no file: the message does.
    if ((code & 0xff) == SQLITE_CORRUPT)
        throw DataError(LayerText("The database file '%1' is damaged: %2").arg(file_, message),
                        DataError::Cause::Damaged);
    if (!context.isEmpty())
        throw DataError(context + QStringLiteral(": ") + message, cause);
    if ((code & 0xff) == SQLITE_READONLY)
        throw DataError(LayerText("Cannot write into the database file '%1': %2")
                            .arg(QDir::toNativeSeparators(file_),
                                 LayerText("the file or its folder may only be read")),
                        cause);
    if (duplicate) {
        // The engine names the key as "table.field" after its own words.
        const QString key = message.section(QStringLiteral(": "), -1);
        throw DataError(LayerText("The table '%1' already has a row with this %2")
                            .arg(key.section(u'.', 0, 0), key.section(u'.', 1)),
                        cause, key);
    }
    throw DataError(LayerText("The database refused the operation: %1").arg(message), cause);
}

sqlite3_stmt* SqliteEngine::prepare(const QString& sql) const
{
    sqlite3_stmt* st = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &st, nullptr) != SQLITE_OK)
        fail();
    if (!st)
        throw DataError(LayerText("The statement is empty"));
    return st;
}

sqlite3_stmt* SqliteEngine::cached(const QString& sql)
{
    auto it = statements_.constFind(sql);
    if (it != statements_.constEnd())
        return *it;
    sqlite3_stmt* st = prepare(sql);
    statements_.insert(sql, st);
    return st;
}

void SqliteEngine::bind(sqlite3_stmt* st, int position, const FieldValue& v, QByteArray& text) const
{
    int rc = SQLITE_OK;
    switch (v.kind()) {
    case FieldValue::Kind::Null:
        rc = sqlite3_bind_null(st, position);
        break;
    case FieldValue::Kind::Integer:
        rc = sqlite3_bind_int64(st, position, v.toInt());
        break;
    case FieldValue::Kind::Float:
        rc = sqlite3_bind_double(st, position, v.toFloat());
        break;
    case FieldValue::Kind::Boolean:
        rc = sqlite3_bind_int(st, position, v.toBool() ? 1 : 0);
        break;
    case FieldValue::Kind::DateTime:
        rc = sqlite3_bind_double(st, position, DaysFromDateTime(v.toDateTimeMs()));
        break;
    case FieldValue::Kind::Text: {
        // The text stays in the caller's keeping until the statement has run.
        text = v.toString().toUtf8();
        rc = sqlite3_bind_text(st, position, text.constData(), int(text.size()), SQLITE_STATIC);
        break;
    }
    }
    if (rc != SQLITE_OK)
        fail();
}

qint64 SqliteEngine::execute(const QString& sql)
{
    requireOwnFile();
    ++changes_;
    const QByteArray utf8 = sql.toUtf8();
    const char* rest = utf8.constData();
    qint64 changed = 0;
    while (rest && *rest) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db_, rest, -1, &raw, &rest) != SQLITE_OK)
            fail();
        if (!raw)
            break; // only blanks or a comment left
        Statement st{raw};
        int rc;
        while ((rc = sqlite3_step(st.st)) == SQLITE_ROW) { }
        if (rc != SQLITE_DONE)
            fail();
        changed += sqlite3_changes64(db_);
    }
    return changed;
}

ResultTable SqliteEngine::read(sqlite3_stmt* st, bool withKeys) const
{
    const int first = withKeys ? 1 : 0;
    const int columns = sqlite3_column_count(st);
    ResultTable result;
    result.hasRowKeys = withKeys;
    result.rows = RowStore(columns - first);
    std::vector<bool> declared(size_t(columns), true);
    for (int c = first; c < columns; ++c) {
        const char* decl = sqlite3_column_decltype(st, c);
        declared[size_t(c)] = decl != nullptr;
        result.fields.push_back(
            {QString::fromUtf8(sqlite3_column_name(st, c)), typeOfDeclaration(decl, SQLITE_NULL)});
    }
    int rc;
    bool firstRow = true;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const int row = result.rows.addRow(withKeys ? sqlite3_column_int64(st, 0) : 0);
        for (int c = first; c < columns; ++c) {
            const int f = c - first;
            const int storage = sqlite3_column_type(st, c);
            FieldType& type = result.fields[size_t(f)].type;
            if (firstRow && !declared[size_t(c)])
                type = typeOfDeclaration(nullptr, storage); // a computed column: as it comes
            switch (storage) {
            case SQLITE_NULL:
                break;
            case SQLITE_INTEGER:
            case SQLITE_FLOAT:
                if (type == FieldType::DateTime)
                    result.rows.setDateTime(row, f,
                                            DateTimeFromDays(sqlite3_column_double(st, c)).ms);
                else if (type == FieldType::Boolean)
                    result.rows.setBoolean(row, f, sqlite3_column_double(st, c) != 0);
                else if (storage == SQLITE_INTEGER)
                    result.rows.setInteger(row, f, sqlite3_column_int64(st, c));
                else
                    result.rows.setFloat(row, f, sqlite3_column_double(st, c));
                break;
            default: {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                result.rows.setText(row, f, text, sqlite3_column_bytes(st, c));
                break;
            }
            }
        }
        firstRow = false;
    }
    if (rc != SQLITE_DONE)
        fail();
    return result;
}

ResultTable SqliteEngine::query(const PreparedStatement& statement)
{
    if (!statement.baseTable.isEmpty() && statement.selectListStart >= 0) {
        QString keyed = statement.sql;
        keyed.insert(statement.selectListStart, QStringLiteral(" rowid,"));
        sqlite3_stmt* raw = nullptr;
        const QByteArray utf8 = keyed.toUtf8();
        // A table without row numbers cannot be keyed; its rows are then read only.
        if (sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &raw, nullptr) == SQLITE_OK
            && raw) {
            Statement st{raw};
            return read(st.st, true);
        }
        sqlite3_finalize(raw);
    }
    Statement st{prepare(statement.sql)};
    return read(st.st, false);
}

ResultTable SqliteEngine::readTable(const QString& table)
{
    Statement st{
        prepare(QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid").arg(quoteName(table)))};
    return read(st.st, true);
}

qint64 SqliteEngine::insertRow(const QString& table, const QStringList& fields,
                               const std::vector<FieldValue>& values)
{
    // Rows are mostly appended one after another into the same fields: the statement of
    // the last insertion is taken again without writing its text anew.
    if (!lastInsert_ || table != lastInsertTable_ || fields != lastInsertFields_) {
        QString names, marks;
        for (const QString& f : fields) {
            names += (names.isEmpty() ? QString() : QStringLiteral(",")) + quoteName(f);
            marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
        }
        lastInsert_ = cached(
            fields.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteName(table))
                             : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(quoteName(table), names, marks));
        lastInsertTable_ = table;
        lastInsertFields_ = fields;
    }
    requireOwnFile();
    sqlite3_stmt* st = lastInsert_;
    std::vector<QByteArray> texts(values.size());
    Reset reset{st};
    for (size_t i = 0; i < values.size(); ++i)
        bind(st, int(i) + 1, values[i], texts[i]);
    if (sqlite3_step(st) != SQLITE_DONE)
        fail();
    ++changes_;
    return sqlite3_last_insert_rowid(db_);
}

qint64 SqliteEngine::updateRow(const QString& table, qint64 key, const QStringList& fields,
                               const std::vector<FieldValue>& values)
{
    QString assignments;
    for (const QString& f : fields)
        assignments += (assignments.isEmpty() ? QString() : QStringLiteral(",")) + quoteName(f)
                       + QStringLiteral("=?");
    requireOwnFile();
    sqlite3_stmt* st = cached(QStringLiteral("UPDATE %1 SET %2 WHERE rowid=? RETURNING rowid")
                                  .arg(quoteName(table), assignments));
    std::vector<QByteArray> texts(values.size());
    Reset reset{st};
    for (size_t i = 0; i < values.size(); ++i)
        bind(st, int(i) + 1, values[i], texts[i]);
    sqlite3_bind_int64(st, int(values.size()) + 1, key);
    int rc = sqlite3_step(st);
    if (rc == SQLITE_DONE)
        throw RowGoneError(
            LayerText("The row to change is no longer in the table '%1'").arg(table));
    if (rc != SQLITE_ROW)
        fail();
    const qint64 newKey = sqlite3_column_int64(st, 0);
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) { }
    if (rc != SQLITE_DONE)
        fail();
    ++changes_;
    return newKey;
}

void SqliteEngine::deleteRow(const QString& table, qint64 key)
{
    requireOwnFile();
    sqlite3_stmt* st = cached(QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(quoteName(table)));
    Reset reset{st};
    sqlite3_bind_int64(st, 1, key);
    if (sqlite3_step(st) != SQLITE_DONE)
        fail();
    ++changes_;
}
