#pragma once
// Reading and writing the rows of a scratch play.mdb directly, beside the main window's own
// connection, for the tests of the rotation and query pages.
#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>

// Runs statements on the file; a refused one fails the test.
inline void ExecSql(const QString& file, const QByteArray& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "") << " in " << sql.constData();
    sqlite3_free(error);
    sqlite3_close(db);
}

// The first column of every row of a query, as texts ("NULL" for null), in the order given.
inline QStringList QueryColumn(const QString& file, const QByteArray& sql)
{
    QStringList out;
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(file).constData(), &db) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file.toStdString();
        return out;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db) << " in " << sql.constData();
    } else {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(statement, 0);
            out << (text ? QString::fromUtf8(reinterpret_cast<const char*>(text))
                         : QStringLiteral("NULL"));
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return out;
}

// A time of day as play.mdb stores it: the fraction of a day.
inline QByteArray DayFraction(int h, int m, int s)
{
    return QByteArray::number((h * 3600 + m * 60 + s) / 86400.0, 'g', 17);
}
