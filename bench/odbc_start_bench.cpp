// The player's reading of the timed list at the start of playback, from a database server
// through ODBC: a PostgreSQL server on the loopback address (started here, as the tests
// start it) with a playad of 100,000 rows, a weekday list with a row every 6 seconds.
// Timed: connecting, opening "select * from playad order by index ASC", filtering
// "index>=" + code, dropping the filter and locating the code, as the start does.
//
// Run by hand: build/bench/odbc_start_bench [rows]
#include "DataConnection.h"
#include "DataSet.h"
#include "PostgresServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    QString why;
    const std::unique_ptr<PostgresServer> server = PostgresServer::Start(&why);
    if (!server) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 1;
    }
    SetSqlServerDriver(PostgresServer::Driver());
    const QString fill = QStringLiteral(
        "INSERT INTO playad (\"index\", begintime, playlist, mute, ad, week) "
        "SELECT (1 + k / 14400) * 1000000 + ((k % 14400) * 6 / 3600) * 10000 + ((k % 14400) * 6 / 60 % 60) * 100"
        " + (k % 14400) * 6 % 60, timestamp '1899-12-30' + make_interval(secs => (k % 14400) * 6),"
        " 'clip' || (k % 50) || '.mpg', k % 7 = 0, CASE WHEN k % 3 = 0 THEN NULL ELSE '字幕 ' || k END,"
        " (ARRAY['星期日','星期一','星期二','星期三','星期四','星期五','星期六'])[1 + k / 14400]"
        " FROM generate_series(0, %1 - 1) AS k").arg(rows);
    if (!server->run(QStringLiteral("play"), fill, &why)) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 1;
    }
    std::vector<double> totals;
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
        std::printf("run %d: %d rows, connect %.1f ms, open %.1f ms, filter and locate %.1f ms, total %.1f ms%s\n",
                    run + 1, qry1.recordCount(), connected, opened - connected, total - opened, total,
                    found ? "" : " (code not found)");
    }
    std::sort(totals.begin(), totals.end());
    std::printf("median total %.1f ms\n", totals[totals.size() / 2]);
    return 0;
}
