// Play-list files where they may not be written (read-only media, a program folder the user
// may only read): read, with nothing made beside them, and read anew once a program writes
// them; what keeps one from being read is named with the file.
#include "DataError.h"
#include "DataSet.h"
#include "PlayDatabase.h"
#include "ReadOnlyFolder.h"

#include <QDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

QStringList Names(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// The error that opening the player's connection to the folder raises; empty when it opens.
QString OpenError(const QString& folder)
{
    DataConnection connection;
    connection.setConnectionString(PlayerConnectionString(folder));
    try {
        connection.open();
    } catch (const DataError& error) {
        return error.message();
    }
    return QString();
}

class ReadOnlyFile : public ::testing::Test {
protected:
    ReadOnlyFile()
    {
        MakePlayDatabase(dir.path());
        ExecSql(file(), "INSERT INTO recycle (id, file) VALUES (1, 'a.mpg'), (2, 'b.mpg')");
    }
    QString file() const { return dir.filePath(QStringLiteral("play.mdb")); }

    QTemporaryDir dir;
};

TEST_F(ReadOnlyFile, IsReadAsItIsAndReadAnewOnceAProgramWritesIt)
{
    DataConnection connection;
    connection.setConnectionString(PlayerConnectionString(dir.path()));
    DataSet recycle;
    recycle.setConnection(&connection);
    recycle.setTableName(QStringLiteral("recycle"));
    {
        ReadOnlyFolder readOnly(dir.path());
        REQUIRE_READ_ONLY(readOnly);
        recycle.open();
        EXPECT_EQ(recycle.recordCount(), 2);
        EXPECT_EQ(recycle.value(QStringLiteral("file")).toString(), "a.mpg");
        // The refusal names the file and why, in the interface's language.
        try {
            recycle.appendRecord({3, QStringLiteral("c.mpg")});
            ADD_FAILURE() << "written";
        } catch (const DataError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("Cannot write into the database file '%1': "
                                                      "the file or its folder may only be read")
                                           .arg(QDir::toNativeSeparators(file())));
        }
        EXPECT_EQ(Names(dir.path()), QStringList{"play.mdb"}) << "nothing made beside it";
    }
    // The folder may be written again, and another program writes the file: the connection
    // reads it under the locks of the engine from then on.
    ExecSql(file(), "INSERT INTO recycle (id, file) VALUES (3, 'c.mpg')");
    recycle.open();
    EXPECT_EQ(recycle.recordCount(), 3);
    recycle.appendRecord({4, QStringLiteral("d.mpg")});
    recycle.open();
    EXPECT_EQ(recycle.recordCount(), 4);
}

TEST_F(ReadOnlyFile, WhatKeepsItFromBeingReadIsNamed)
{
    // A log left beside a file on read-only media holds changes that cannot be read there.
    {
        QFile log(file() + QStringLiteral("-wal"));
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        log.write(QByteArray(32, '\0'));
    }
    {
        ReadOnlyFolder readOnly(dir.path());
        REQUIRE_READ_ONLY(readOnly);
        const QString error = OpenError(dir.path());
        EXPECT_THAT(error.toStdString(), HasSubstr(file().toStdString()));
        EXPECT_THAT(error.toStdString(), HasSubstr("Changes left beside the database file"));
    }
    QFile::remove(file() + QStringLiteral("-wal"));

    // Another program holds the file locked (a copy with a rollback journal, being written).
    ExecSql(file(), "PRAGMA journal_mode=DELETE");
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file()).constData(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const QString error = OpenError(dir.path());
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_THAT(error.toStdString(), HasSubstr(file().toStdString()));
    EXPECT_THAT(error.toStdString(), HasSubstr("in use by another program"));
    EXPECT_THAT(error.toStdString(), Not(HasSubstr("not a play-list database")));
}

} // namespace
