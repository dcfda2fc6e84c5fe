/*
 * Builds a fresh page layout of the grid for a given printer and uses it three ways: printing onto
 * a printer the caller supplies, a modal preview whose Print tool prints again through Print, and
 * printing into a PDF file. Each call makes new GridPages from the grid, its footer and the
 * current PageHeader and font heights, so changing those fields takes effect on the next call.
 * Print reports a failed print to the operator; a cancelled one returns without a message.
 */
#include "GridPrinter.h"

#include "DefaultErrorReport.h"
#include "GridPages.h"
#include "GridPreviewDialog.h"
#include "InterfaceLanguage.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace {

// Margin on every side of the paper, in millimetres, set by Preview and PrintToPdf; Print keeps
// whatever margins the printer it is given already has.
constexpr double kMarginMm = 12.0;

void PreparePage(QPrinter& printer)
{
    printer.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                           QPageLayout::Millimeter);
}

} // namespace

GridPrinter::GridPrinter(QTableView* grid, GridFooter* footer, QObject* parent)
    : QObject(parent), grid_(grid), footer_(footer)
{
}

std::unique_ptr<GridPages> GridPrinter::Pages(const QPrinter& printer) const
{
    // The pages take their measures from this printer's resolution and page layout, so the
    // printer's margins must be set before they are made.
    return std::make_unique<GridPages>(
        grid_, footer_, GridPages::Heading{PageHeader, PageHeaderPixels, PageFooterPixels},
        printer);
}

PrintOutcome GridPrinter::Print(QPrinter& printer, QWidget* owner) const
{
    printer.setColorMode(QPrinter::Color);
    // Laid out anew for every print, in the dots of the printer as it now stands, apart from any
    // pages a preview holds.
    const std::unique_ptr<GridPages> pages = Pages(printer);
    const PrintOutcome outcome = PrintGridPages(printer, *pages, owner);
    // Only a failure gets a message; a cancelled or finished print returns its outcome quietly.
    if (outcome == PrintOutcome::Failed) {
        // Names the file when printing into one, otherwise the printer.
        const QString target =
            printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
        ShowDefaultErrorReport(
            LayerText(
                "Cannot print to '%1': the file cannot be written or the printer cannot be reached")
                .arg(target));
    }
    return outcome;
}

void GridPrinter::Preview(const std::function<int(QDialog&)>& runModal, QWidget* owner) const
{
    QPrinter printer(QPrinter::HighResolution);
    PreparePage(printer);
    printer.setColorMode(QPrinter::Color);
    GridPreviewDialog preview(
        printer, Pages(printer),
        [this](QPrinter& target, QWidget* window) { Print(target, window); }, owner);
    preview.setObjectName(QStringLiteral("prntdbgrdh1.preview"));
    // The dialog refers to the local printer, so runModal must not return before the dialog is
    // closed.
    runModal(preview);
}

PrintOutcome GridPrinter::PrintToPdf(const QString& file, QWidget* owner) const
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    PreparePage(printer);
    return Print(printer, owner);
}
