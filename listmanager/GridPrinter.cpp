#include "GridPrinter.h"

#include "Clock.h"
#include "GridFooter.h"
#include "LocaleFormat.h"
#include "TwoLevelHeader.h"

#include <QAbstractItemModel>
#include <QFileInfo>
#include <QHeaderView>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTableView>
#include <cmath>
#include <vector>

namespace {

constexpr double kMarginMm = 12.0;
constexpr double kCellPaddingMm = 1.0;

struct Column {
    int logical;
    double left;
    double width;
};

// What one printed grid holds, in printer dots.
struct Layout {
    std::vector<Column> columns;
    double titleHeight = 0;
    std::vector<double> rowHeights;
    double footerHeight = 0;
    double pageHeaderHeight = 0;
    double pageFooterHeight = 0;
    // The first row of each page.
    std::vector<int> pageStarts;
};

QString CellText(const QAbstractItemModel* model, int row, int column)
{
    const QModelIndex index = model->index(row, column);
    const QVariant check = model->data(index, Qt::CheckStateRole);
    if (check.isValid())
        return check.toInt() == Qt::Checked ? QStringLiteral("√") : QString();
    return model->data(index, Qt::DisplayRole).toString();
}

QString TitleOf(const QTableView* grid, int column)
{
    if (auto* header = qobject_cast<const TwoLevelHeader*>(grid->horizontalHeader()))
        return header->Title(column);
    return grid->model()->headerData(column, Qt::Horizontal).toString();
}

bool HasTwoLevels(const QTableView* grid, const std::vector<Column>& columns)
{
    for (const Column& c : columns)
        if (TitleOf(grid, c.logical).contains(u'|'))
            return true;
    return false;
}

double TextHeight(const QFontMetricsF& metrics, const QString& text, double width)
{
    const QRectF bound = metrics.boundingRect(QRectF(0, 0, width, 1e6),
                                              Qt::TextWordWrap | Qt::TextWrapAnywhere, text);
    return std::max(bound.height(), metrics.height());
}

void DrawCell(QPainter& painter, const QRectF& rect, const QString& text, double padding,
              Qt::Alignment align, const QColor& fill = QColor())
{
    if (fill.isValid())
        painter.fillRect(rect, fill);
    painter.drawRect(rect);
    painter.drawText(rect.adjusted(padding, padding, -padding, -padding),
                     int(align) | Qt::TextWordWrap | Qt::TextWrapAnywhere, text);
}

} // namespace

GridPrinter::GridPrinter(QTableView* grid, GridFooter* footer, QObject* parent)
    : QObject(parent), grid_(grid), footer_(footer)
{
}

void GridPrinter::Print(QPrinter& printer) const
{
    printer.setColorMode(QPrinter::Color);
    QPainter painter(&printer);
    if (!painter.isActive())
        return;
    const double dpi = printer.resolution();
    const double mm = dpi / 25.4;
    const double padding = kCellPaddingMm * mm;
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRectF area(0, 0, page.width(), page.height());

    const QAbstractItemModel* model = grid_->model();
    const QHeaderView* header = grid_->horizontalHeader();
    QFont body = grid_->font();
    painter.setFont(body);
    const QFontMetricsF metrics(painter.font(), &printer);
    QFont headerFont(QStringLiteral("Tahoma"));
    headerFont.setPixelSize(int(std::lround(PageHeaderPixels * dpi / 96.0)));
    QFont footerFont(QStringLiteral("Tahoma"));
    footerFont.setPixelSize(int(std::lround(PageFooterPixels * dpi / 96.0)));

    // Columns in their visual order, in proportion to their widths on screen.
    Layout layout;
    double total = 0;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            total += header->sectionSize(logical);
    }
    double left = 0;
    for (int visual = 0; visual < header->count() && total > 0; ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical))
            continue;
        const double width = area.width() * header->sectionSize(logical) / total;
        layout.columns.push_back({logical, left, width});
        left += width;
    }

    const double line = metrics.height() + 2 * padding;
    layout.titleHeight = HasTwoLevels(grid_, layout.columns) ? 2 * line : line;
    for (int row = 0; row < model->rowCount(); ++row) {
        double height = line;
        for (const Column& c : layout.columns)
            height = std::max(
                height, TextHeight(metrics, CellText(model, row, c.logical), c.width - 2 * padding)
                            + 2 * padding);
        layout.rowHeights.push_back(height);
    }
    layout.footerHeight = footer_ ? line : 0;
    layout.pageHeaderHeight = QFontMetricsF(headerFont, &printer).height() + 4 * mm;
    layout.pageFooterHeight = QFontMetricsF(footerFont, &printer).height() + 3 * mm;

    // Pages: as many rows as fit under the page header and the titles.
    const double body0 = layout.pageHeaderHeight + layout.titleHeight;
    const double bodyEnd = area.height() - layout.pageFooterHeight;
    layout.pageStarts.push_back(0);
    double y = body0;
    for (int row = 0; row < int(layout.rowHeights.size()); ++row) {
        if (y + layout.rowHeights[size_t(row)] > bodyEnd && y > body0) {
            layout.pageStarts.push_back(row);
            y = body0;
        }
        y += layout.rowHeights[size_t(row)];
    }
    if (y + layout.footerHeight > bodyEnd && y > body0) {
        layout.pageStarts.push_back(int(layout.rowHeights.size()));
    }

    const QColor titleFill(0xe8, 0xe8, 0xe8);
    const int pages = int(layout.pageStarts.size());
    const QString date = DateToStr(currentClock().now().date());
    for (int p = 0; p < pages; ++p) {
        if (p > 0)
            printer.newPage();
        painter.setPen(QPen(Qt::black, 0));
        // Page header, centred.
        painter.setFont(headerFont);
        painter.drawText(QRectF(0, 0, area.width(), layout.pageHeaderHeight),
                         Qt::AlignHCenter | Qt::AlignTop, PageHeader);
        painter.setFont(body);
        // Column titles: a common heading spans the neighbouring columns that share it.
        double top = layout.pageHeaderHeight;
        for (size_t i = 0; i < layout.columns.size(); ++i) {
            const Column& c = layout.columns[i];
            const auto [heading, own] = SplitTwoLevelTitle(TitleOf(grid_, c.logical));
            if (heading.isEmpty()) {
                DrawCell(painter, QRectF(c.left, top, c.width, layout.titleHeight), own, padding,
                         Qt::AlignCenter, titleFill);
                continue;
            }
            const bool first =
                i == 0
                || SplitTwoLevelTitle(TitleOf(grid_, layout.columns[i - 1].logical)).first
                       != heading;
            if (first) {
                double width = 0;
                for (size_t j = i;
                     j < layout.columns.size()
                     && SplitTwoLevelTitle(TitleOf(grid_, layout.columns[j].logical)).first
                            == heading;
                     ++j)
                    width += layout.columns[j].width;
                DrawCell(painter, QRectF(c.left, top, width, layout.titleHeight / 2), heading,
                         padding, Qt::AlignCenter, titleFill);
            }
            DrawCell(painter,
                     QRectF(c.left, top + layout.titleHeight / 2, c.width, layout.titleHeight / 2),
                     own, padding, Qt::AlignCenter, titleFill);
        }
        top += layout.titleHeight;
        // Rows of this page.
        const int end =
            p + 1 < pages ? layout.pageStarts[size_t(p + 1)] : int(layout.rowHeights.size());
        for (int row = layout.pageStarts[size_t(p)]; row < end; ++row) {
            const double height = layout.rowHeights[size_t(row)];
            for (const Column& c : layout.columns) {
                const QString text = CellText(model, row, c.logical);
                const bool centred =
                    model->data(model->index(row, c.logical), Qt::CheckStateRole).isValid();
                DrawCell(painter, QRectF(c.left, top, c.width, height), text, padding,
                         centred ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
            }
            top += height;
        }
        // The grid's footer row after the last row.
        if (footer_ && p + 1 == pages) {
            for (const Column& c : layout.columns)
                DrawCell(painter, QRectF(c.left, top, c.width, layout.footerHeight),
                         footer_->CellText(c.logical), padding, Qt::AlignCenter, titleFill);
        }
        // Page footer: the date and the page number.
        painter.setFont(footerFont);
        const QRectF foot(0, area.height() - layout.pageFooterHeight + 2 * mm, area.width(),
                          layout.pageFooterHeight - 2 * mm);
        painter.drawText(foot, Qt::AlignLeft | Qt::AlignBottom, date);
        painter.drawText(foot, Qt::AlignRight | Qt::AlignBottom,
                         QStringLiteral("%1 / %2").arg(p + 1).arg(pages));
        painter.setFont(body);
    }
}

namespace {

void PreparePage(QPrinter& printer)
{
    printer.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                           QPageLayout::Millimeter);
}

} // namespace

void GridPrinter::Preview(const std::function<int(QDialog&)>& runModal, QWidget* owner) const
{
    QPrinter printer(QPrinter::HighResolution);
    PreparePage(printer);
    QPrintPreviewDialog preview(&printer, owner);
    preview.setObjectName(QStringLiteral("prntdbgrdh1.preview"));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { Print(*target); });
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
