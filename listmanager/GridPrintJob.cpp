#include "GridPrintJob.h"

#include "GridPages.h"
#include "InterfaceLanguage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>

namespace {

// The progress window of a print: the rows laid out, then the pages printed.
class PrintProgress {
public:
    explicit PrintProgress(QWidget* owner) : window_(owner)
    {
        window_.setObjectName(QStringLiteral("printProgress"));
        window_.setWindowTitle(LayerText("Printing"));
        window_.setWindowModality(Qt::ApplicationModal);
        window_.setAutoClose(false);
        window_.setAutoReset(false);
        window_.setMinimumDuration(0);
        window_.setMinimumWidth(360);
        // Escape cancels through the window's shortcut; should the key reach the window
        // instead, its rejection cancels as well.
        QObject::connect(&window_, &QDialog::rejected, &window_, &QProgressDialog::cancel);
    }

    void Rows(int done, int count)
    {
        Set(LayerText("Preparing the pages: row %1 of %2").arg(done).arg(count), done, count);
    }
    // The page in print is the one after those done, the last one once all are done.
    void Pages(int done, int count)
    {
        Set(LayerText("Printing page %1 of %2").arg(std::min(done + 1, count)).arg(count), done,
            count);
    }
    // Lets the window thread answer what came meanwhile; false once the operator cancelled.
    bool Answer()
    {
        QCoreApplication::processEvents();
        return !window_.wasCanceled();
    }

private:
    void Set(const QString& text, int done, int count)
    {
        window_.setLabelText(text);
        window_.setMaximum(std::max(count, 1));
        window_.setValue(done);
        // Shown at once, so that it blocks the other windows before they are let answer.
        if (!window_.isVisible())
            window_.show();
    }

    QProgressDialog window_;
};

// Ends a print the operator cancelled. The printer drops the job where it can; a PDF or
// other file printed into is closed and removed.
PrintOutcome Cancel(QPrinter& printer, QPainter& painter)
{
    printer.abort();
    const QString file = printer.outputFileName();
    if (painter.isActive())
        painter.end();
    if (!file.isEmpty())
        QFile::remove(file);
    return PrintOutcome::Cancelled;
}

PrintOutcome Fail(QPrinter& printer, QPainter& painter)
{
    Cancel(printer, painter);
    return PrintOutcome::Failed;
}

} // namespace

PrintOutcome PrintGridPages(QPrinter& printer, GridPages& pages, QWidget* owner, int sliceMs)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return PrintOutcome::Failed; // nothing can be printed there: nothing is laid out for it
    PrintProgress progress(owner);
    progress.Rows(pages.RowsLaidOut(), pages.RowCount());
    if (!progress.Answer())
        return Cancel(printer, painter);
    while (!pages.LayOut(sliceMs)) {
        progress.Rows(pages.RowsLaidOut(), pages.RowCount());
        if (!progress.Answer())
            return Cancel(printer, painter);
    }

    const int count = pages.PageCount();
    progress.Pages(0, count);
    QElapsedTimer slice;
    slice.start();
    for (int page = 0; page < count; ++page) {
        if (page > 0 && !printer.newPage())
            return Fail(printer, painter);
        pages.PaintPage(painter, page);
        if (slice.elapsed() >= sliceMs || page + 1 == count) {
            progress.Pages(page + 1, count);
            if (!progress.Answer())
                return Cancel(printer, painter);
            slice.restart();
        }
    }
    return painter.end() ? PrintOutcome::Printed : Fail(printer, painter);
}
