#pragma once
// Test helpers: fresh play-list databases made from the delivered schema, and the
// connection strings the two programs write.
#include "DataConnection.h"
#include "LocaleFormat.h"

#include <QDir>
#include <QFile>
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

// The list manager's connection string for play.mdb in a folder (separators as written).
inline QString ListManagerConnectionString(const QString& folder)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=") + folder
           + QStringLiteral(
               "\\play.mdb;Mode=Share Deny None;Extended Properties=;Persist Security Info=False;"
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
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + folder
           + QStringLiteral("\\play.mdb;Persist Security Info=False");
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
