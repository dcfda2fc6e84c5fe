// Figures for a timed list of a whole day: the automatic fill of one day from a pool of one
// 1-second item (86,400 rows), then the writer storing those rows as a weekday list for all
// seven days (604,800 appends in one transaction) while its progress window repaints;
// beside the writer's time a row, its floor: the same number of rows stored by plain sqlite3
// calls (every INSERT, one COMMIT) into a fresh copy of the same file, and for comparison the
// same rows with a COMMIT after each, as a writer that stores each row at once would.
// Run by hand: QT_QPA_PLATFORM=offscreen build/bench/timed_list_bench
#include "AnsweringDialogs.h"
#include "BenchSetting.h"
#include "Creatdata.h"
#include "FloorFigure.h"
#include "Main.h"
#include "ProcessUsage.h"
#include "ProgramFolder.h"
#include "RawSqlite.h"
#include "TimeCode.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QProgressBar>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <cstdio>
#include <sqlite3.h>

namespace {

// Counts the paints of every progress bar of a progress window.
class PaintCounter : public QObject {
public:
    int paints = 0;
    int windows = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<QProgressBar*>(watched)
            && qobject_cast<TForm3*>(watched->parent()))
            ++paints;
        if (event->type() == QEvent::Show && qobject_cast<TForm3*>(watched))
            ++windows;
        return false;
    }
};

// The rows of a weekday list for all seven days with an item every second, for the floor.
std::vector<PlayadRow> WeekOfSeconds()
{
    std::vector<PlayadRow> rows;
    for (int day : WeekdayBlockOrder)
        for (int s = 0; s < 86400; ++s) {
            const QTime t = QTime(0, 0).addSecs(s);
            rows.push_back({MakeTimeCode(day, t), t, QStringLiteral("second.mp3"), false,
                            WeekName[size_t(day)]});
        }
    return rows;
}

long PlayadRows(const QString& file)
{
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(file).constData(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "select count(*) from playad", -1, &st, nullptr);
    sqlite3_step(st);
    const long count = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return count;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir scratch;
    ScopedProgramFolder programFolder(scratch.path());
    const QString database =
        WritableProgramDatabase(QDir(scratch.path()).filePath(QStringLiteral("play.mdb")));
    // The boxes read their texts from the delivered language files.
    QFile::link(ProgramFile(QStringLiteral("Language")),
                QDir(scratch.path()).filePath(QStringLiteral("Language")));
    // No to the back-up question, OK to every other box; each box printed.
    AnsweringDialogs answers(MessageAnswer::No, stdout);

    TMainForm form;
    form.FormCreate();
    form.show();
    QCoreApplication::processEvents();
    std::printf("resident before the fill: %ld MB\n", CurrentUsage().rssKb / 1024);

    // A pool of one 1-second item, from 0:00:01 round to midnight: 86,400 rows.
    form.strngrd1->SetCells(kColNumber, 1, QStringLiteral("1"));
    form.strngrd1->SetCells(kColFile, 1, QStringLiteral("second.mp3"));
    form.strngrd1->SetCells(kColDuration, 1, QStringLiteral("00:00:01"));
    form.dtp_autostart->setTime(QTime(0, 0, 1));
    form.dtp_autoend->setTime(QTime(0, 0, 0));
    QElapsedTimer timer;
    timer.start();
    form.btn_PreviewClick();
    const double fillMs = double(timer.nsecsElapsed()) / 1e6;
    QCoreApplication::processEvents();
    std::printf("fill: %d rows in %.1f ms; resident %ld MB, peak %ld MB\n",
                form.strngrd1->RowCount() - 1, fillMs, CurrentUsage().rssKb / 1024,
                CurrentUsage().peakRssKb / 1024);

    // Stored as a weekday list for all seven days.
    for (QCheckBox* day : {form.chk_amon, form.chk_atue, form.chk_awed, form.chk_athu,
                           form.chk_afri, form.chk_asat, form.chk_asun})
        day->setChecked(true);
    PaintCounter counter;
    app.installEventFilter(&counter);
    timer.restart();
    form.btn_amakeClick();
    const double writeMs = double(timer.nsecsElapsed()) / 1e6;
    app.removeEventFilter(&counter);
    std::printf("writer: %ld rows stored in %.1f ms (%.2f us a row); progress window shown %d "
                "time(s), its bar painted %d times during the run; peak resident %ld MB\n",
                PlayadRows(database), writeMs, writeMs * 1000 / 604800.0, counter.windows,
                counter.paints, CurrentUsage().peakRssKb / 1024);

    const std::vector<PlayadRow> week = WeekOfSeconds();
    const QString floorFile =
        WritableProgramDatabase(QDir(scratch.path()).filePath(QStringLiteral("floor.mdb")));
    const double floorMs = RawOneCommitMs(floorFile, week);
    PrintBesideFloor("writer, a row (floor: sqlite3 INSERTs, one COMMIT)",
                     writeMs * 1000 / 604800.0, floorMs * 1000 / 604800.0, "us");
    const QString perRowFile =
        WritableProgramDatabase(QDir(scratch.path()).filePath(QStringLiteral("per-row.mdb")));
    std::printf("sqlite3 INSERT + COMMIT per row, for comparison: %.2f us a row\n",
                RawPerRowCommitMs(perRowFile, week) * 1000 / 604800.0);
    return 0;
}
