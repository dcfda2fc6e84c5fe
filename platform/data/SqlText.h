#pragma once
// Statements as the programs write them, made ready for an engine: the field names that
// the engine reserves (index, order, end, ...) are quoted where they stand as names, and
// "DELETE * FROM" loses its '*'. For a query of one table the table is named, so that the
// rows read can be edited and deleted.
#include <QSet>
#include <QString>
#include <functional>

struct PreparedStatement {
    QString sql;                    // the text for the engine
    QString baseTable;              // the one table a plain SELECT reads; empty otherwise
    qsizetype selectListStart = -1; // where the column list of a SELECT begins in sql
};

// reservedNames in lower case; quote makes a quoted identifier of a name.
PreparedStatement PrepareStatement(const QString& sql, const QSet<QString>& reservedNames,
                                   const std::function<QString(const QString&)>& quote);
