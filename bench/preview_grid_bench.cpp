// Figures for a preview grid of tens of thousands of rows shown in a view: filling, the
// appends of a page's add one row at a time, mute all, a delete near the top and a row move.
// Run by hand: QT_QPA_PLATFORM=offscreen build/bench/preview_grid_bench [rows]
#include "BenchSetting.h"
#include "PreviewGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>

namespace {

void Measure(const char* what, const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    QCoreApplication::processEvents();
    std::printf("%-40s %8.1f ms\n", what, static_cast<double>(timer.nsecsElapsed()) / 1e6);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int32_t rows = CountArgument(argc, argv, 1, 50000);
    PreviewGrid grid;
    grid.resize(900, 600);
    grid.show();
    QCoreApplication::processEvents();

    Measure("fill (one edit)", [&] {
        grid.Edit([&](PreviewRows& r) {
            r.SetRowCount(rows + 1);
            for (int32_t i = 1; i <= rows; ++i) {
                r.SetCell(kColNumber, i, QString::number(i));
                r.SetCell(kColFile, i, QStringLiteral("clip%1.mpg").arg(i));
                r.SetCell(kColDuration, i, QStringLiteral("00:01:00"));
            }
        });
    });
    Measure("1000 appends of one row", [&] {
        for (int i = 0; i < 1000; ++i) {
            grid.SetRowCount(grid.RowCount() + 1);
            grid.SetCells(kColFile, grid.RowCount() - 1, QStringLiteral("added.mpg"));
        }
    });
    Measure("mute all", [&] {
        grid.Edit([](PreviewRows& r) { SetAllMute(r, true); }, PreviewGridModel::EditKind::Cells);
    });
    Measure("delete row 2", [&] { grid.Edit([](PreviewRows& r) { DeleteCurrentRow(r, 2); }); });
    Measure("move last row up", [&] {
        const int32_t last = grid.RowCount() - 1;
        grid.Edit([&](PreviewRows& r) { MoveRowByKey(r, last, u'+'); },
                  PreviewGridModel::EditKind::Cells);
        grid.SetRow(last - 1);
    });
    Measure("clear", [&] { grid.Edit([](PreviewRows& r) { ClearAllRows(r, 1); }); });
    return 0;
}
