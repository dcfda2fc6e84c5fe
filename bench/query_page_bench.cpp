// The list manager's query page under the largest timed list (604,793 rows by default, a row
// for nearly every second of the week): opening the page (the table read, sorted by "index"
// and shown in the grid) beside its floor, a plain sqlite3 read of every column of the same
// rows; then the print preview of the whole list: how long until its first page shows, the
// longest the window is held while the remaining pages are laid out (a 5 ms timer's longest
// wait), when the page count is complete, and resident memory; resident memory at every step
// of zooming the preview in (16 steps, as far as the preview zooms) and out again, after the
// list is printed into a PDF file from the preview: the total time of the print (and its
// processor time, which a busy machine changes less) and the longest the window is held
// meanwhile.
// Run by hand: QT_QPA_PLATFORM=offscreen build/bench/query_page_bench [rows]
#include "AnsweringDialogs.h"
#include "BenchSetting.h"
#include "FloorFigure.h"
#include "GridPrinter.h"
#include "Main.h"
#include "ProcessUsage.h"
#include "ProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <sqlite3.h>

namespace {

const char* const kWeek[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};

// Fills playad with `count` rows, day by day and second by second, in one transaction.
bool FillPlayad(const QString& file, int count)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(file).constData(), &db) != SQLITE_OK)
        return false;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO playad VALUES (?, ?, ?, ?, ?, ?)", -1, &insert, nullptr);
    for (int i = 0; i < count; ++i) {
        const int day = 1 + i / 86400 % 7;
        const int second = i % 86400;
        const QByteArray clip = "clip" + QByteArray::number(i % 50) + ".mpg";
        sqlite3_bind_int64(insert, 1,
                           qint64(day) * 1000000 + (second / 3600) * 10000
                               + (second / 60 % 60) * 100 + second % 60);
        sqlite3_bind_double(insert, 2, second / 86400.0);
        sqlite3_bind_text(insert, 3, clip.constData(), int(clip.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 4, i % 7 == 0);
        sqlite3_bind_text(insert, 5, i % 11 == 0 ? "今日特价商品，欢迎选购" : "", -1,
                          SQLITE_STATIC);
        sqlite3_bind_text(insert, 6, kWeek[day - 1], -1, SQLITE_STATIC);
        if (sqlite3_step(insert) != SQLITE_DONE) {
            std::fprintf(stderr, "fill: %s\n", sqlite3_errmsg(db));
            break;
        }
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    const bool stored = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return stored;
}

// Reads every column of every row of the page's query by plain sqlite3 calls.
double PlainReadMs(const QString& file, long* rows)
{
    QElapsedTimer clock;
    clock.start();
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM playad ORDER BY \"index\" ASC", -1, &query, nullptr);
    long count = 0;
    while (sqlite3_step(query) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(query); ++c)
            if (sqlite3_column_type(query, c) == SQLITE_TEXT)
                sqlite3_column_text(query, c);
            else
                sqlite3_column_double(query, c);
        ++count;
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    *rows = count;
    return double(clock.nsecsElapsed()) / 1e6;
}

// The longest wait of a 5 ms timer while it runs: how long the window thread was held.
class HoldProbe : public QObject {
public:
    HoldProbe()
    {
        ticks_.setInterval(5);
        connect(&ticks_, &QTimer::timeout, this, [this] {
            longest_ = std::max(longest_, since_.nsecsElapsed() / 1e6);
            since_.restart();
        });
        since_.start();
        ticks_.start();
    }
    double LongestMs() const
    {
        // A hold still going on when it is asked for counts too.
        return std::max(longest_, since_.nsecsElapsed() / 1e6);
    }

private:
    QTimer ticks_;
    QElapsedTimer since_;
    double longest_ = 0;
};

// The preview's tool of that text (Qt's own, in the interface language).
QAction* Tool(QDialog& preview, const char* text)
{
    for (QAction* action : preview.findChildren<QAction*>())
        if (action->text() == QCoreApplication::translate("QPrintPreviewDialog", text))
            return action;
    return nullptr;
}

// Zooms the preview in `steps` times, then out as often, showing the paper after every step;
// prints the resident memory after each.
void MeasureZoom(QDialog& preview, int steps)
{
    const long start = CurrentUsage().rssKb;
    std::printf("zoom: resident %ld MB at the width of the window\n", start / 1024);
    QAction* in = Tool(preview, "Zoom in");
    QAction* out = Tool(preview, "Zoom out");
    long most = start;
    for (int step = 1; step <= 2 * steps; ++step) {
        QElapsedTimer clock;
        clock.start();
        (step <= steps ? in : out)->trigger();
        preview.repaint();
        QCoreApplication::processEvents();
        const long now = CurrentUsage().rssKb;
        most = std::max(most, now);
        std::printf("zoom %s step %2d: paper %5d px wide, resident %5ld MB, shown in %.1f ms\n",
                    step <= steps ? "in " : "out", step <= steps ? step : step - steps,
                    preview.findChild<QScrollArea*>()->widget()->width(), now / 1024,
                    double(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("zoom: resident at most %ld MB, %ld MB more than at the width of the window\n",
                most / 1024, (most - start) / 1024);
}

// Prints the list into a PDF file while the preview is shown, as the preview's print does
// once a PDF file is chosen, and reports how long the window was held.
void MeasurePrint(const GridPrinter& printer, const QString& pdf, QWidget& owner)
{
    QElapsedTimer clock;
    clock.start();
    const std::clock_t cpu = std::clock();
    HoldProbe probe;
    const bool printed = printer.PrintToPdf(pdf, &owner) == PrintOutcome::Printed;
    QCoreApplication::processEvents();
    std::printf("PDF print: %s, %.1f MB, %.1f ms in all (%.1f ms of processor time), the window "
                "held at most %.1f ms at a time; resident %ld MB, peak %ld MB\n",
                printed ? "printed" : "not printed", QFileInfo(pdf).size() / 1e6,
                double(clock.nsecsElapsed()) / 1e6,
                double(std::clock() - cpu) * 1000.0 / CLOCKS_PER_SEC, probe.LongestMs(),
                CurrentUsage().rssKb / 1024, CurrentUsage().peakRssKb / 1024);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int count = CountArgument(argc, argv, 1, 604793);
    QTemporaryDir scratch;
    ScopedProgramFolder programFolder(scratch.path());
    const QString database =
        WritableProgramDatabase(QDir(scratch.path()).filePath(QStringLiteral("play.mdb")));
    QFile::link(ProgramFile(QStringLiteral("Language")),
                QDir(scratch.path()).filePath(QStringLiteral("Language")));
    if (!FillPlayad(database, count))
        return 1;
    AnsweringDialogs answers(MessageAnswer::No);

    TMainForm form;
    form.FormCreate();
    form.resize(1280, 900);
    form.show();
    QCoreApplication::processEvents();
    const long before = CurrentUsage().rssKb;

    // The page: the table read, sorted and shown.
    QElapsedTimer clock;
    clock.start();
    form.pgc1->setCurrentWidget(form.ts_modify);
    QCoreApplication::processEvents();
    const double openMs = double(clock.nsecsElapsed()) / 1e6;
    long rows = 0;
    const double floorMs = PlainReadMs(database, &rows);
    std::printf("query page: %ld rows; resident %ld MB more than before\n", rows,
                (CurrentUsage().rssKb - before) / 1024);
    PrintBesideFloor("query page opened (floor: plain sqlite3 read of every column)", openMs,
                     floorMs, "ms");

    // The print preview of every row: shown, then left to lay out the rest while a timer
    // measures how long the window is held, until the count of pages stands still for 2 s.
    form.RunModal = [&](QDialog& preview) {
        preview.show();
        QCoreApplication::processEvents();
        std::printf("preview shown after %.1f ms; resident %ld MB\n",
                    double(clock.nsecsElapsed()) / 1e6, CurrentUsage().rssKb / 1024);
        HoldProbe probe;
        QElapsedTimer quiet;
        quiet.start();
        QString pages;
        while (quiet.elapsed() < 2000 && clock.elapsed() < 600000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            const QString now = preview.findChild<QWidget*>(QStringLiteral("pages"))
                                    ? preview.findChild<QWidget*>(QStringLiteral("pages"))
                                          ->property("text")
                                          .toString()
                                    : QString();
            if (now != pages) {
                pages = now;
                quiet.restart();
            }
        }
        std::printf("pages counted (%s) after %.1f ms, the window held at most %.1f ms at a "
                    "time; resident %ld MB, peak %ld MB\n",
                    qPrintable(pages.trimmed()), double(clock.nsecsElapsed() - 2e9) / 1e6,
                    probe.LongestMs(), CurrentUsage().rssKb / 1024,
                    CurrentUsage().peakRssKb / 1024);
        // The print first, so that what the zoom leaves behind in the heap does not weigh on it.
        MeasurePrint(*form.prntdbgrdh1, QDir(scratch.path()).filePath(QStringLiteral("list.pdf")),
                     preview);
        MeasureZoom(preview, 16);
        return 0;
    };
    clock.restart();
    form.btn6Click();
    return 0;
}
