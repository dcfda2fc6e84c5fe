#include "GridPrinter.h"

#include "GridPages.h"
#include "GridPreviewDialog.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace {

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
    return std::make_unique<GridPages>(
        grid_, footer_, GridPages::Heading{PageHeader, PageHeaderPixels, PageFooterPixels},
        printer);
}

void GridPrinter::Print(QPrinter& printer) const
{
    printer.setColorMode(QPrinter::Color);
    QPainter painter(&printer);
    if (!painter.isActive())
        return; // nothing can be printed there: the rows are not laid out for nothing
    const std::unique_ptr<GridPages> pages = Pages(printer);
    pages->LayOut();
    for (int p = 0; p < pages->PageCount(); ++p) {
        if (p > 0)
            printer.newPage();
        pages->PaintPage(painter, p);
    }
}

void GridPrinter::Preview(const std::function<int(QDialog&)>& runModal, QWidget* owner) const
{
    QPrinter printer(QPrinter::HighResolution);
    PreparePage(printer);
    printer.setColorMode(QPrinter::Color);
    GridPreviewDialog preview(
        printer, Pages(printer), [this](QPrinter& target) { Print(target); }, owner);
    preview.setObjectName(QStringLiteral("prntdbgrdh1.preview"));
    runModal(preview);
}

bool GridPrinter::PrintToPdf(const QString& file) const
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    PreparePage(printer);
    Print(printer);
    return QFileInfo::exists(file);
}
