// The play-list database under the largest timed list: a row for every second of the
// week, each stored by its own append as the list writer stores them; then the player's
// reading of it: the ordered query opened, filtered from a code and located; and the list
// manager's back-up copy of the file. Beside the append and the open, their floors in the
// same run: the same rows stored by plain sqlite3 calls (INSERT and COMMIT per row) into a
// fresh copy of the same file, and a plain sqlite3_step over the rows of the same query.
//
// Run by hand: build/bench/database_bench [rows-per-day]
#include "BenchSetting.h"
#include "ConnectionString.h"
#include "DataConnection.h"
#include "DataSet.h"
#include "DatabaseCopy.h"
#include "FloorFigure.h"
#include "LocaleFormat.h"
#include "RawSqlite.h"
#include "TimeCode.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int perDay = CountArgument(argc, argv, 1, 86400);
    QTemporaryDir dir;
    const QString delivered = ProgramFile("play.mdb");
    if (!QFile::copy(delivered, dir.filePath("play.mdb"))
        || !QFile::copy(delivered, dir.filePath("floor.mdb"))) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(delivered));
        return 1;
    }
    const QString connection = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source="
                               + ConnectionStringValue(dir.path() + "\\play.mdb")
                               + ";Persist Security Info=False";

    // The grid's start times as text, made before the clock runs, and the same rows for the
    // floor.
    std::vector<QString> times;
    for (int s = 0; s < perDay; ++s)
        times.push_back(TimeToStr(QTime(0, 0).addSecs(s)));
    std::vector<PlayadRow> rows;
    for (int day : WeekdayBlockOrder)
        for (int s = 0; s < perDay; ++s) {
            const QTime t = QTime(0, 0).addSecs(s);
            rows.push_back({MakeTimeCode(day, t), t, QStringLiteral("clip%1.mpg").arg(s % 50),
                            s % 7 == 0, WeekName[size_t(day)]});
        }

    DataConnection writer;
    writer.setConnectionString(connection);
    writer.open();
    DataSet qry1;
    qry1.setConnection(&writer);
    qry1.setCommandText("SELECT index,begintime,playlist,mute,ad,week FROM playad");
    qry1.open();
    QElapsedTimer clock;
    clock.start();
    for (int day : WeekdayBlockOrder) {
        for (int s = 0; s < perDay; ++s) {
            const QTime t = QTime(0, 0).addSecs(s);
            qry1.appendRecord({MakeTimeCode(day, t), times[size_t(s)],
                               QStringLiteral("clip%1.mpg").arg(s % 50), s % 7 == 0, QString(),
                               WeekName[size_t(day)]});
        }
    }
    const qint64 appendMs = clock.elapsed();
    qry1.close();
    writer.close();
    std::printf("append %d rows, one INSERT each: %lld ms (%.1f us a row)\n", 7 * perDay,
                static_cast<long long>(appendMs), 1000.0 * double(appendMs) / (7.0 * perDay));
    const double rawCommitMs = RawPerRowCommitMs(dir.filePath("floor.mdb"), rows);
    PrintBesideFloor("append a row (floor: sqlite3 INSERT + COMMIT)",
                     1000.0 * double(appendMs) / (7.0 * perDay),
                     1000.0 * rawCommitMs / (7.0 * perDay), "us");

    for (int run = 1; run <= 3; ++run) {
        clock.restart();
        DataConnection player;
        player.setConnectionString(connection);
        player.open();
        DataSet q;
        q.setConnection(&player);
        q.setCommandText("select * from playad order by index ASC");
        q.open();
        const qint64 openMs = clock.elapsed();
        q.setFilter("index>=" + QString::number(MakeTimeCode(4, QTime(17, 0, 2))));
        q.setFiltered(true);
        const QString found = q.value("index").toString();
        q.setFiltered(false);
        const bool located = q.locate("index", found);
        std::printf("run %d: open %lld ms, filtered and located (row %d of %d, %s) at %lld ms\n",
                    run, static_cast<long long>(openMs), q.recNo(), q.recordCount(),
                    located ? "found" : "not found", static_cast<long long>(clock.elapsed()));
        long stepped = 0;
        const double rawStepMs = RawStepMs(dir.filePath("play.mdb"),
                                           "select * from playad order by \"index\" ASC", &stepped);
        PrintBesideFloor(
            qPrintable(QStringLiteral("open %1 rows (floor: sqlite3_step)").arg(stepped)),
            double(openMs), rawStepMs, "ms");
    }

    clock.restart();
    CopyDatabase(dir.filePath("play.mdb"), dir.filePath("backup.mdb"));
    std::printf("back-up copy of %lld bytes: %lld ms\n",
                static_cast<long long>(QFile(dir.filePath("backup.mdb")).size()),
                static_cast<long long>(clock.elapsed()));
    return 0;
}
