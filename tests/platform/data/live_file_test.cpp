// A connection and its data sets over a file that others change: a set opened again reads
// what changed since it read (by another set or another program), but not its own writes;
// a file replaced or removed under an open connection is never written, and opening again
// reaches the file now at the name.
#include "DataError.h"
#include "DataSet.h"
#include "PlayDatabase.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

class LiveFile : public PlayDatabaseTest {
protected:
    void appendTo(DataSet& set, int code)
    {
        set.appendRecord({code, QTime(8, 0), QStringLiteral("a.mpg")});
    }
    void openTimed(DataSet& set)
    {
        set.setConnection(&con);
        set.setCommandText("SELECT index,begintime,playlist,mute,ad,week FROM playad");
        set.open();
    }
    void insertElsewhere(const QString& file, int code)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
        const QByteArray sql = "insert into playad values(" + QByteArray::number(code)
                               + ", 0.3, 'b.mpg', 0, '', null)";
        EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    QString file() { return dir.filePath("play.mdb"); }
};

TEST_F(LiveFile, AnOpenSetReadsAgainWhatOthersChangedButKeepsItsPlaceAfterItsOwnWrites)
{
    DataSet table;
    table.setConnection(&con);
    table.setTableName("playad");
    table.open();
    ASSERT_EQ(table.recordCount(), 0);

    DataSet other;
    openTimed(other);
    appendTo(other, 80000);
    table.open();
    EXPECT_EQ(table.recordCount(), 1) << "a row of another set of the connection";
    con.execute("DELETE FROM playad");
    table.open();
    EXPECT_EQ(table.recordCount(), 0) << "a statement of the connection";
    insertElsewhere(file(), 90000);
    table.open();
    EXPECT_EQ(table.recordCount(), 1) << "a row of another program";

    // Its own rows: the set stays as it is, on the row it was on.
    appendTo(table, 70000);
    appendTo(table, 60000);
    table.setRecNo(2);
    table.open();
    EXPECT_EQ(table.recordCount(), 3);
    EXPECT_EQ(table.recNo(), 2);
    // A pending edit is never dropped by opening again.
    insertElsewhere(file(), 95000);
    table.edit();
    table.setValue("playlist", QStringLiteral("edited.mpg"));
    table.open();
    EXPECT_EQ(table.state(), DataSet::State::Edit);
    table.post();
    table.open();
    EXPECT_EQ(table.recordCount(), 4);
}

TEST_F(LiveFile, AReplacedFileIsNeverWrittenAndOpeningAgainReachesTheNewOne)
{
    DataSet timed;
    openTimed(timed);
    appendTo(timed, 80000);

    QTemporaryDir elsewhere;
    const QString replacement = MakePlayDatabase(elsewhere.path());
    insertElsewhere(replacement, 90000);
    ASSERT_EQ(std::rename(QFile::encodeName(replacement).constData(),
                          QFile::encodeName(file()).constData()),
              0);

    // The set still shows the rows of the old file: it writes nothing until opened again.
    EXPECT_THROW(appendTo(timed, 100000), DataError);
    timed.open();
    EXPECT_EQ(timed.recordCount(), 1);
    EXPECT_EQ(timed.value("index").toInt(), 90000);
    appendTo(timed, 100000);

    DataConnection reader;
    reader.setConnectionString(PlayerConnectionString(dir.path()));
    DataSet check;
    check.setConnection(&reader);
    check.setCommandText("select * from playad order by index ASC");
    check.open();
    EXPECT_EQ(check.recordCount(), 2);

    // Removed: nothing to open any more.
    ASSERT_EQ(std::remove(QFile::encodeName(file()).constData()), 0);
    EXPECT_THROW(appendTo(timed, 110000), DataError);
    EXPECT_THROW(timed.open(), DataError);
    EXPECT_FALSE(timed.active());
}

} // namespace
