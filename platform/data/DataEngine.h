#pragma once
// The seam between the data-set layer and a database engine. A data set reads whole
// results into memory and writes single rows back by a row key that the engine hands out;
// everything else (sorting, filtering, moving about) the layer does itself.
#include "FieldValue.h"
#include "RowStore.h"
#include "SqlText.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

struct FieldInfo {
    QString name;
    FieldType type = FieldType::Text;
};

// A result read in whole: its fields and rows. With row keys, every row carries the key by
// which the engine finds it again for an edit or a deletion.
struct ResultTable {
    std::vector<FieldInfo> fields;
    RowStore rows;
    bool hasRowKeys = false;
};

// A row as a data set read it, for a change or a deletion: its key, the values of the named
// fields, and whether the key may since have passed to another row (the source was rebuilt
// after the reading).
struct ReadRow {
    qint64 key = 0;
    QStringList fields;
    std::vector<FieldValue> values;
    bool keyMayHaveMoved = false;
};

class DataEngine {
public:
    virtual ~DataEngine() = default;

    // The file or source that the engine reads, for messages.
    virtual QString sourceName() const = 0;
    // The field names of the play-list tables that the engine's SQL reserves, lower case.
    virtual QSet<QString> reservedNames() const = 0;
    virtual QString quoteName(const QString& name) const = 0;

    // True when the name the engine opened no longer leads to what it holds open (the file
    // was replaced or removed); the connection then opens the source anew.
    virtual bool sourceReplaced() const { return false; }
    // A count that moves whenever the source changed, by this engine or by anyone else; a
    // source that cannot tell keeps it still.
    virtual quint64 changeCount() { return 0; }
    // A count that moves whenever the source was rebuilt in place (compacted, or another
    // database copied into it), which may hand the row keys of a table without a key of its
    // own to other rows; a source that cannot tell keeps it still.
    virtual quint64 rebuildCount() { return 0; }

    // Gives back the room that a log beside the source holds for writes that were undone, so
    // that a write that failed for want of room leaves no more taken than before; as far as
    // that goes without waiting on a reader. A source without such a log does nothing.
    virtual void releaseLog() {}

    // Runs a statement that returns no rows; the number of rows it changed.
    virtual qint64 execute(const QString& sql) = 0;
    // Reads a query's rows; with a base table (a plain query of one table), with row keys.
    virtual ResultTable query(const PreparedStatement& statement) = 0;
    // Reads a whole table in stored order, with row keys.
    virtual ResultTable readTable(const QString& table) = 0;

    // Stores one row of the given fields; its row key.
    virtual qint64 insertRow(const QString& table, const QStringList& fields,
                             const std::vector<FieldValue>& values) = 0;
    // Changes the given fields of one row; the row's key afterwards (a key that is the
    // row's own code changes with it).
    virtual qint64 updateRow(const QString& table, qint64 key, const QStringList& fields,
                             const std::vector<FieldValue>& values) = 0;
    virtual void deleteRow(const QString& table, qint64 key) = 0;
    // The same for a row as a data set read it. An engine whose row keys may pass to other
    // rows writes only into the row that still holds the values read, and raises a
    // RowGoneError, writing nothing, when no row or more than one does.
    virtual qint64 updateReadRow(const QString& table, const ReadRow& row,
                                 const QStringList& fields, const std::vector<FieldValue>& values)
    {
        return updateRow(table, row.key, fields, values);
    }
    virtual void deleteReadRow(const QString& table, const ReadRow& row)
    {
        deleteRow(table, row.key);
    }
};
