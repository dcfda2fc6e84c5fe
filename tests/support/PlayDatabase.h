#pragma once
// Test helpers: fresh play-list databases made from the delivered schema, statements and
// queries run on such a file directly, and the connection strings the two programs write.
#include "ConnectionString.h"
#include "DataConnection.h"
#include "LocaleFormat.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

// Makes a play-list database from resources/schema/play.sql; returns its path.
inline QString MakePlayDatabase(const QString& folder,
                                const QString& name = QStringLiteral("play.mdb"))
{
    QFile schema(QStringLiteral(TEST_SOURCE_DIR "/resources/schema/play.sql"));
    EXPECT_TRUE(schema.open(QIODevice::ReadOnly));
    const QByteArray sql = schema.readAll();
    const QString path = QDir(folder).filePath(name);
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    return path;
}

// Runs statements on the file through a connection of its own, as another program would; a
// refused one fails the test.
inline void ExecSql(const QString& file, const QByteArray& sql)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(file).constData(), &db) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << file.toStdString() << ": " << sqlite3_errmsg(db);
        sqlite3_close(db);
        return;
    }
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
        ADD_FAILURE() << "cannot open " << file.toStdString() << ": " << sqlite3_errmsg(db);
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db) << " in " << sql.constData();
    } else {
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(statement, 0);
            out << (text ? QString::fromUtf8(reinterpret_cast<const char*>(text))
                         : QStringLiteral("NULL"));
        }
        if (rc != SQLITE_DONE)
            ADD_FAILURE() << sqlite3_errmsg(db) << " in " << sql.constData();
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return out;
}

// Overwrites one page of the file in its middle, past the first pages that describe the tables.
inline void DamageMiddlePage(const QString& file)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(f.size() / 4096 / 2 * 4096));
    ASSERT_EQ(f.write(QByteArray(4096, '\x5a')), 4096);
}

// Fills a rotation table ("recycle" or "slotrecycle") with two thousand rows of long file
// names and overwrites the page in the file's middle, which then is one of that table's.
inline void DamageRotationTable(const QString& file, const QString& table)
{
    const QString key = table == QStringLiteral("recycle") ? QStringLiteral("id")
                                                             : QStringLiteral("\"order\"");
    ExecSql(file, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                 "WHERE i < 2000) INSERT INTO %1 (%2, file) "
                                 "SELECT 0, printf('%0200d.mpg', i) FROM n")
                      .arg(table, key)
                      .toUtf8());
    DamageMiddlePage(file);
}

// The list manager's connection string for play.mdb in a folder (separators as written).
inline QString ListManagerConnectionString(const QString& folder)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=")
           + ConnectionStringValue(folder + QStringLiteral("\\play.mdb"))
           + QStringLiteral(
               ";Mode=Share Deny None;Extended Properties=;Persist Security Info=False;"
               "Jet OLEDB:System database=;Jet OLEDB:Registry Path=;Jet OLEDB:Database Password=;"
               "Jet OLEDB:Engine Type=5;Jet OLEDB:Database Locking Mode=1;"
               "Jet OLEDB:Global Partial Bulk Ops=2;Jet OLEDB:Global Bulk Transactions=1;"
               "Jet OLEDB:New Database Password=;Jet OLEDB:Create System Database=False;"
               "Jet OLEDB:Encrypt Database=False;Jet OLEDB:Don't Copy Locale on Compact=False;"
               "Jet OLEDB:Compact Without Replica Repair=False;Jet OLEDB:SFP=False");
}

// The player's connection string for the local list.
inline QString PlayerConnectionString(const QString& folder)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=")
           + ConnectionStringValue(folder + QStringLiteral("\\play.mdb"))
           + QStringLiteral(";Persist Security Info=False");
}

inline void PinLocaleFormats()
{
    SetLocaleFormats({QStringLiteral("yyyy/M/d"), QStringLiteral("H:mm:ss"), QStringLiteral("H:mm"),
                      u'/', u':'});
}

// A fresh play.mdb in a temporary folder and a connection to it.
class PlayDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PinLocaleFormats();
        ASSERT_TRUE(dir.isValid());
        MakePlayDatabase(dir.path());
        con.setConnectionString(ListManagerConnectionString(dir.path()));
        con.open();
    }
    QTemporaryDir dir;
    DataConnection con;
};
