// The player's reading of the timed list at the start of playback, from a database server
// through ODBC: a PostgreSQL server on the loopback address (started here, as the tests
// start it) with a playad of 100,000 rows, a weekday list with a row every 6 seconds.
// Timed: connecting, opening "select * from playad order by index ASC", filtering
// "index>=" + code, dropping the filter and locating the code, as the start does. Beside the
// median, its floor: connecting and the same query with every row fetched through plain ODBC
// calls, in the same run.
//
// Run by hand: build/bench/odbc_start_bench [rows]
#include "BenchSetting.h"
#include "BenchTiming.h"
#include "ConnectionString.h"
#include "DataConnection.h"
#include "DataSet.h"
#include "FloorFigure.h"
#include "OdbcSettings.h"
#include "PostgresServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>
#include <sql.h>
#include <sqlext.h>

namespace {

// The driver by its registered name, else its library where the distribution puts it.
QStringList DriverTexts(const OdbcDriver& driver)
{
    QStringList texts{driver.name};
    for (const QFileInfo& odbc :
         QDir(QStringLiteral("/usr/lib")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (QFileInfo::exists(odbc.filePath() + QStringLiteral("/odbc/") + driver.library))
            texts << odbc.filePath() + QStringLiteral("/odbc/") + driver.library;
    return texts;
}

// Connecting, and the query with every row fetched (none read), by plain ODBC calls; the
// milliseconds, or -1 when it fails.
double RawOdbcMs(const QString& connectionString, const char* query, long* rows)
{
    const OdbcSettings settings = SqlServerSettings(ConnectionString(connectionString));
    SQLHENV env = SQL_NULL_HENV;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    const qint64 start = NowNs();
    bool connected = false;
    for (const QString& driver : DriverTexts(settings.driver)) {
        QByteArray text = OdbcConnectionText(settings, driver).toUtf8();
        connected =
            SQL_SUCCEEDED(SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                                           SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT));
        if (connected)
            break;
    }
    double ms = -1;
    if (connected) {
        SQLHSTMT st = SQL_NULL_HSTMT;
        SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
        QByteArray sql(query);
        if (SQL_SUCCEEDED(SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS))) {
            *rows = 0;
            while (SQL_SUCCEEDED(SQLFetch(st)))
                ++*rows;
            ms = (NowNs() - start) / 1e6;
        }
        SQLFreeHandle(SQL_HANDLE_STMT, st);
        SQLDisconnect(dbc);
    }
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    if (ms < 0)
        std::fprintf(stderr, "the plain ODBC floor failed\n");
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rows = CountArgument(argc, argv, 1, 100000);
    QString why;
    const std::unique_ptr<PostgresServer> server = PostgresServer::Start(&why);
    if (!server) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 1;
    }
    SetSqlServerDriver(PostgresServer::Driver());
    const QString fill =
        QStringLiteral(
            "INSERT INTO playad (\"index\", begintime, playlist, mute, ad, week) "
            "SELECT (1 + k / 14400) * 1000000 + ((k % 14400) * 6 / 3600) * 10000 + ((k % 14400) * 6 / 60 % 60) * 100"
            " + (k % 14400) * 6 % 60, timestamp '1899-12-30' + make_interval(secs => (k % 14400) * 6),"
            " 'clip' || (k % 50) || '.mpg', k % 7 = 0, CASE WHEN k % 3 = 0 THEN NULL ELSE '字幕 ' || k END,"
            " (ARRAY['星期日','星期一','星期二','星期三','星期四','星期五','星期六'])[1 + k / 14400]"
            " FROM generate_series(0, %1 - 1) AS k")
            .arg(rows);
    if (!server->run(QStringLiteral("play"), fill, &why)) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 1;
    }
    std::vector<double> totals, floors;
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer clock;
        clock.start();
        DataConnection con1;
        con1.setConnectionString(server->connectionString());
        con1.open();
        const double connected = clock.nsecsElapsed() / 1e6;
        DataSet qry1;
        qry1.setConnection(&con1);
        qry1.setCommandText(QStringLiteral("select * from playad order by index ASC"));
        qry1.open();
        const double opened = clock.nsecsElapsed() / 1e6;
        qry1.setFilter(QStringLiteral("index>=4120000"));
        qry1.setFiltered(true);
        const FieldValue code = qry1.value(QStringLiteral("index"));
        qry1.setFiltered(false);
        const bool found = qry1.locate(QStringLiteral("index"), code.toString().toInt());
        const double total = clock.nsecsElapsed() / 1e6;
        totals.push_back(total);
        std::printf(
            "run %d: %d rows, connect %.1f ms, open %.1f ms, filter and locate %.1f ms, total %.1f ms%s\n",
            run + 1, qry1.recordCount(), connected, opened - connected, total - opened, total,
            found ? "" : " (code not found)");
        long fetched = 0;
        floors.push_back(RawOdbcMs(server->connectionString(),
                                   "select * from playad order by \"index\" ASC", &fetched));
        std::printf("       plain ODBC: connect, execute and fetch %ld rows %.1f ms\n", fetched,
                    floors.back());
    }
    std::printf("median total %.1f ms\n", Median(totals));
    PrintBesideFloor("median total (floor: plain ODBC)", Median(totals),
                     Smallest(floors) < 0 ? -1 : Median(floors), "ms");
    return 0;
}
