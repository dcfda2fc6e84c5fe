// The server list source through ODBC, run against a real PostgreSQL server on the loopback
// address (the SQL Server driver differs only by its connection settings): the player's
// statements, filters, sorts and locates give the same rows as on play.mdb, the file of a
// rotation row is stored on the server, and a connection that fails says why without the
// password.
#include "DataError.h"
#include "DataSet.h"
#include "OdbcEngine.h"
#include "PlayDatabase.h"
#include "PostgresServer.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <gmock/gmock.h>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class OdbcEngineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server = PostgresServer::Start(&startFailure);
        SetSqlServerDriver(PostgresServer::Driver());
    }
    static void TearDownTestSuite()
    {
        server.reset();
        SetSqlServerDriver(FreeTdsDriver());
    }

    void SetUp() override
    {
        PinLocaleFormats();
        ASSERT_TRUE(server) << startFailure.toStdString();
        QString why;
        ASSERT_TRUE(server->resetTables(&why)) << why.toStdString();
        ASSERT_TRUE(local.isValid());
        MakePlayDatabase(local.path());
        sqlite.setConnectionString(PlayerConnectionString(local.path()));
        odbc.setConnectionString(server->connectionString());
        sqlite.open();
        odbc.open();
    }

    // The same rows into both sources, appended as the list manager appends them.
    void fill(DataConnection& con)
    {
        DataSet timed;
        timed.setConnection(&con);
        timed.setCommandText("SELECT index,begintime,playlist,mute,ad,week FROM playad");
        timed.open();
        timed.appendRecord({4083000, "8:30:00", "wed-morning.mpg", false, {}, "星期三"});
        timed.appendRecord({2080000, "8:00:00", "Mon-Clip.avi", true, "hello", "星期一"});
        timed.appendRecord({2090000, "9:00:00", "mon-late.mp3", false, "", "星期一"});
        timed.appendRecord({1120000, "12:00:00", "sunday.wma", false, {}, "星期日"});
        timed.appendRecord({7235959, "23:59:59", "saturday.mpg", false, "晚安", "星期六"});

        DataSet rotation;
        rotation.setConnection(&con);
        rotation.setTableName("recycle");
        rotation.open();
        for (const char* file : {"z.mpg", "a.mpg", "m.avi", "a.mpg"})
            rotation.appendRecord({rotation.recordCount() + 1, file});

        DataSet slot;
        slot.setConnection(&con);
        slot.setTableName("slot");
        slot.open();
        slot.appendRecord({160000, "14:00:00", "16:00:00", "一周七天"});
        slot.appendRecord({100000, "8:00:00", "10:00:00", "一周七天"});
        slot.appendRecord({4120000, "11:00:00", "12:00:00", "星期三"});
        slot.appendRecord({2090000, "8:00:00", "9:00:00", "星期一"});

        DataSet media;
        media.setConnection(&con);
        media.setTableName("slotrecycle");
        media.open();
        media.appendRecord({160000, "b.mpg"});
        media.appendRecord({100000, "a.mpg"});
        media.appendRecord({160000, "c.mpg", "caption"});
        media.appendRecord({2090000, "d.mpg"});
    }

    // Everything a set shows: field names and types, then each row's values as text, with
    // nulls told apart.
    static QStringList dump(DataSet& set)
    {
        QStringList lines;
        QString header;
        for (const FieldInfo& f : set.fields())
            header += f.name.toLower() + u':' + QString::number(int(f.type)) + u' ';
        lines << header;
        for (int r = 0; r < set.recordCount(); ++r) {
            QString line;
            for (int f = 0; f < int(set.fields().size()); ++f) {
                const FieldValue v = set.valueAt(r, f);
                line += (v.isNull() ? QStringLiteral("<null>") : v.toString()) + u'|';
            }
            lines << line;
        }
        return lines;
    }

    static std::unique_ptr<PostgresServer> server;
    static QString startFailure;
    QTemporaryDir local;
    DataConnection sqlite;
    DataConnection odbc;
};

std::unique_ptr<PostgresServer> OdbcEngineTest::server;
QString OdbcEngineTest::startFailure;

// What the player does with the lists at the start of playback and while it plays: each
// case opens a set as the player does, and may filter, sort and locate.
struct PlayerRead {
    const char* what;
    const char* query; // a statement, or empty for the table below
    const char* table;
    const char* filter;
    const char* sort;
};

const PlayerRead PlayerReads[] = {
    {"timed list in index order", "select * from playad order by index ASC", "", "", ""},
    {"timed rows from now on", "select * from playad order by index ASC", "", "index>=2085959", ""},
    {"timed rows past the last", "select * from playad order by index ASC", "", "index>=7235960",
     ""},
    {"rotation in stored order", "", "recycle", "", ""},
    {"daily slots", "", "slot", "id<240000", "id"},
    {"daily slots after a time", "", "slot", "id<240000 and id>120002", "id"},
    {"weekly slots", "", "slot", "id>240000", "id"},
    {"weekly slots after a moment", "", "slot", "id>3000002", "id"},
    {"rotation of a slot", "", "slotrecycle", "order=160000", ""},
    {"slot media as queried", "SELECT * FROM slotrecycle WHERE slotrecycle.order=160000", "", "",
     ""},
    {"whole timed table", "SELECT * FROM playad", "", "", ""},
    {"timed list by a caption", "", "playad", "ad='晚安'", "index DESC"},
    {"slot weeks", "", "slotweek", "", ""},
};

TEST_F(OdbcEngineTest, PlayerReadsGiveTheSameRowsAsThePlayListFile)
{
    fill(sqlite);
    fill(odbc);
    for (const PlayerRead& read : PlayerReads) {
        SCOPED_TRACE(read.what);
        QStringList shown[2];
        DataConnection* cons[2] = {&sqlite, &odbc};
        for (int i = 0; i < 2; ++i) {
            DataSet set;
            set.setConnection(cons[i]);
            if (*read.query)
                set.setCommandText(read.query);
            else
                set.setTableName(read.table);
            set.setSort(read.sort);
            set.setFilter(read.filter);
            set.setFiltered(*read.filter != 0);
            set.open();
            shown[i] = dump(set);
        }
        EXPECT_EQ(shown[1].join(u'\n').toStdString(), shown[0].join(u'\n').toStdString());
    }
}

TEST_F(OdbcEngineTest, TimedListValuesKeepTheirTypes)
{
    fill(odbc);
    DataSet qry1;
    qry1.setConnection(&odbc);
    qry1.setCommandText("select * from playad order by index ASC");
    qry1.open();
    ASSERT_EQ(qry1.recordCount(), 5);
    // The search of the next timed item: filter from the present code, take the index,
    // drop the filter and locate it in the whole list.
    qry1.setFilter("index>=2085959");
    qry1.setFiltered(true);
    const FieldValue code = qry1.value("index");
    qry1.setFiltered(false);
    ASSERT_TRUE(qry1.locate("index", code.toString().toInt()));
    EXPECT_EQ(qry1.recNo(), 3);
    EXPECT_EQ(qry1.value("playlist").toString(), "mon-late.mp3");
    EXPECT_EQ(qry1.value("begintime").toString(), "9:00:00"); // the time alone
    EXPECT_EQ(qry1.value("begintime").toTime(), QTime(9, 0));
    EXPECT_FALSE(qry1.value("mute").toBool());
    EXPECT_FALSE(qry1.value("ad").isNull()); // an empty caption is not a missing one
    EXPECT_EQ(qry1.value("week").toString(), "星期一");
    qry1.prior();
    EXPECT_TRUE(qry1.value("mute").toBool());
    qry1.first();
    EXPECT_TRUE(qry1.value("ad").isNull());
}

TEST_F(OdbcEngineTest, ReplacedRotationFileIsStoredOnTheServer)
{
    fill(odbc);
    for (const char* table : {"recycle", "slotrecycle"}) {
        SCOPED_TRACE(table);
        DataSet tbl1;
        tbl1.setConnection(&odbc);
        tbl1.setTableName(table);
        if (QByteArray(table) == "slotrecycle") {
            tbl1.setFilter("order=160000");
            tbl1.setFiltered(true);
        }
        tbl1.open();
        tbl1.next();
        const int before = tbl1.recNo();
        tbl1.edit();
        tbl1.setValue("file", "替换 clip's.mpg");
        tbl1.post();
        tbl1.close();
        tbl1.open();
        tbl1.setRecNo(before);
        EXPECT_EQ(tbl1.value("file").toString(), "替换 clip's.mpg");
        // The other rows keep their files.
        tbl1.setFiltered(false);
        int replaced = 0;
        for (tbl1.first(); !tbl1.eof(); tbl1.next())
            replaced += tbl1.value("file").toString() == "替换 clip's.mpg";
        EXPECT_EQ(replaced, 1);
    }
}

TEST_F(OdbcEngineTest, WritersStatementsAndRefusals)
{
    fill(odbc);
    // A code that is stored already is refused, and the rows before it stay.
    DataSet timed;
    timed.setConnection(&odbc);
    timed.setCommandText("SELECT index,begintime,playlist,mute,ad,week FROM playad");
    timed.open();
    EXPECT_THROW(timed.appendRecord({2080000, "8:00:00", "again.mpg", false}), DataError);
    EXPECT_EQ(odbc.execute("DELETE * FROM slotrecycle WHERE slotrecycle.order=160000"), 2);
    EXPECT_EQ(odbc.execute("DELETE FROM playad"), 5);
    // A changed code moves the row's key with it: the row is found again by its new code.
    DataSet slot;
    slot.setConnection(&odbc);
    slot.setTableName("slot");
    slot.setSort("id");
    slot.open();
    slot.edit();
    slot.setValue("id", 110000);
    slot.post();
    slot.edit();
    slot.setValue("week", "星期二");
    slot.post();
    slot.deleteRecord();
    slot.close();
    slot.open();
    EXPECT_EQ(slot.recordCount(), 3);
    EXPECT_FALSE(slot.locate("id", 110000));
}

TEST_F(OdbcEngineTest, AServerThatStopsAnsweringIsCutOffInBoundedTime)
{
    DataSet rotation;
    rotation.setConnection(&odbc);
    rotation.setTableName("recycle");
    rotation.open();
    rotation.appendRecord({1, "a.mpg"});
    QElapsedTimer waited;
    {
        // Far longer than any bound: a call that waits for the server returns only then.
        const auto paused = server->pause(150);
        ASSERT_TRUE(paused->stopped());
        waited.start();
        rotation.edit();
        rotation.setValue("file", "b.mpg");
        try {
            rotation.post();
            ADD_FAILURE() << "stored on a server that does not answer";
        } catch (const DataError& e) {
            EXPECT_THAT(e.message().toStdString(), HasSubstr("did not answer within 30 s"));
        }
        EXPECT_LT(waited.elapsed(), 100000);
        // The connection was given up: the next call says so at once.
        rotation.cancel();
        DataSet again;
        again.setConnection(&odbc);
        again.setTableName("slot");
        try {
            again.open();
            ADD_FAILURE() << "read from a connection that was given up";
        } catch (const DataError& e) {
            EXPECT_THAT(e.message().toStdString(), HasSubstr("was given up"));
        }
        // A new connection gets a few seconds.
        waited.restart();
        DataConnection fresh;
        fresh.setConnectionString(server->connectionString());
        EXPECT_THROW(fresh.open(), DataError);
        EXPECT_LT(waited.elapsed(), 12000);
    }
    // Once the server answers again, a new connection reads the rows.
    DataConnection fresh;
    fresh.setConnectionString(server->connectionString());
    fresh.open();
    DataSet rows;
    rows.setConnection(&fresh);
    rows.setTableName("recycle");
    rows.open();
    EXPECT_EQ(rows.recordCount(), 1);
}

TEST_F(OdbcEngineTest, LoginsWithAnyPrintablePassword)
{
    QString printable;
    for (char c = ' '; c <= '~'; ++c)
        printable += QLatin1Char(c);
    const QString passwords[] = {
        QStringLiteral("p;a'ss\"x"),  QStringLiteral(" both ends "),
        QStringLiteral("'lead"),      QStringLiteral("\"lead"),
        QStringLiteral("x}};PWD={y"), QStringLiteral("{braced}"),
        QStringLiteral("密码;'\""),   printable,
    };
    int login = 0;
    for (const QString& password : passwords) {
        SCOPED_TRACE(password.toStdString());
        const QString user = QStringLiteral("login%1").arg(++login);
        QString sqlPassword = password;
        sqlPassword.replace(u'\'', QStringLiteral("''"));
        QString why;
        ASSERT_TRUE(server->run(
            "postgres", QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(user, sqlPassword),
            &why))
            << why.toStdString();
        DataConnection con1;
        con1.setConnectionString(server->connectionString(user, password));
        try {
            con1.open();
        } catch (const DataError& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
        EXPECT_TRUE(con1.connected());
    }
}

TEST_F(OdbcEngineTest, FailedConnectionSaysWhyWithoutThePassword)
{
    QTcpServer probe; // a port on which nothing answers once the probe is closed
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const int closedPort = probe.serverPort();
    probe.close();
    QString unreachable = server->connectionString();
    unreachable.replace(QStringLiteral(",%1").arg(server->port()),
                        QStringLiteral(",%1").arg(closedPort));
    const struct {
        QString connection;
        const char* says;
    } cases[] = {
        {unreachable, "Cannot reach the database server '127.0.0.1'"},
        {server->connectionString("player", "wrong-Pa55word"), "refused the login 'player'"},
        {server->connectionString("player", PostgresServer::Password, "noplay"),
         "has no catalog 'noplay'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        DataConnection con1;
        con1.setConnectionString(c.connection);
        try {
            con1.open();
            ADD_FAILURE() << "connected";
        } catch (const DataError& e) {
            EXPECT_THAT(e.message().toStdString(), HasSubstr(c.says));
            EXPECT_THAT(e.message().toStdString(), Not(HasSubstr("wrong-Pa55word")));
            EXPECT_THAT(e.message().toStdString(), Not(HasSubstr(PostgresServer::Password)));
        }
        EXPECT_FALSE(con1.connected());
    }
}

} // namespace
