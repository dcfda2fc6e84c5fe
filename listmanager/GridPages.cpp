/*
 * Lays a table view's rows out on printer pages and paints each page. A page holds a header text,
 * the column titles, the page's rows, the grid footer after the last row, and a page footer with
 * the date and page number. Column widths are the on-screen widths scaled to the printable width.
 * Row heights come from word-wrapped text measured at printer resolution and cached per column and
 * text. LayOut can run in time slices that add page starts as they go, so pages can be painted
 * before the page count is known.
 */
#include "GridPages.h"

#include "Clock.h"
#include "GridFooter.h"
#include "LocaleFormat.h"
#include "TwoLevelHeader.h"

#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTableView>
#include <cmath>

namespace {

// Converted to printer dots in the constructor.
constexpr double kCellPaddingMm = 1.0;
// Rows laid out between two looks at the clock.
constexpr int kRowsPerLook = 256;

QString CellText(const QAbstractItemModel* model, int row, int column)
{
    const QModelIndex index = model->index(row, column);
    const QVariant check = model->data(index, Qt::CheckStateRole);
    // A cell with a check state prints a tick when checked and nothing otherwise, instead of its
    // display text.
    if (check.isValid())
        return check.toInt() == Qt::Checked ? QStringLiteral("√") : QString();
    return model->data(index, Qt::DisplayRole).toString();
}

QString TitleOf(const QTableView* grid, int column)
{
    // A TwoLevelHeader supplies its own title; any other header gives the model's header data.
    if (auto* header = qobject_cast<const TwoLevelHeader*>(grid->horizontalHeader()))
        return header->Title(column);
    return grid->model()->headerData(column, Qt::Horizontal).toString();
}

void DrawCell(QPainter& painter, const QRectF& rect, const QString& text, double padding,
              Qt::Alignment align, const QColor& fill = QColor())
{
    if (fill.isValid())
        painter.fillRect(rect, fill);
    painter.drawRect(rect);
    // The text is inset by the padding and wraps at words, or anywhere inside a word too long for
    // the line.
    painter.drawText(rect.adjusted(padding, padding, -padding, -padding),
                     int(align) | Qt::TextWordWrap | Qt::TextWrapAnywhere, text);
}

QFont TahomaOfDots(int screenPixels, double dpi)
{
    QFont font(QStringLiteral("Tahoma"));
    // Screen pixels are taken at 96 dpi, so at 600 dpi 12 pixels become 75 dots.
    font.setPixelSize(int(std::lround(screenPixels * dpi / 96.0)));
    return font;
}

} // namespace

GridPages::GridPages(const QTableView* grid, const GridFooter* footer, const Heading& heading,
                     const QPrinter& printer)
    : grid_(grid),
      footer_(footer),
      headerText_(heading.text),
      date_(DateToStr(currentClock().now().date())),
      body_(grid->font()),
      rowCount_(grid->model()->rowCount())
{
    // QPrinter's paint-device queries are not const, but they only read.
    auto& device = const_cast<QPrinter&>(printer);
    // Dots per millimetre: at 600 dpi this is 600 / 25.4, about 23.6.
    const double dpi = printer.resolution();
    mm_ = dpi / 25.4;
    padding_ = kCellPaddingMm * mm_;
    // Width and height are those of the printable area, in printer dots.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    width_ = page.width();
    height_ = page.height();
    headerFont_ = TahomaOfDots(heading.headerPixels, dpi);
    footerFont_ = TahomaOfDots(heading.footerPixels, dpi);

    // Columns in their visual order, in proportion to their widths on screen.
    const QHeaderView* header = grid_->horizontalHeader();
    // Hidden columns count neither in the total nor on paper.
    double total = 0;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            total += header->sectionSize(logical);
    }
    double left = 0;
    // With no visible width, total stays 0 and no column is laid out.
    for (int visual = 0; visual < header->count() && total > 0; ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical))
            continue;
        // Example: a printable width of 4800 dots and screen widths of 100 and 300 give 1200 and
        // 3600 dots.
        const double width = width_ * header->sectionSize(logical) / total;
        columns_.push_back({logical, left, width});
        left += width;
        // A '|' in any title makes the title band two lines high for every column.
        twoLevels_ = twoLevels_ || TitleOf(grid_, logical).contains(u'|');
    }
    // There is one text-height cache per column, indexed by logical column number.
    measured_.resize(size_t(grid_->model()->columnCount()));

    // A line is one text height of the body font at printer resolution, plus padding above and
    // below.
    line_ = QFontMetricsF(body_, &device).height() + 2 * padding_;
    titleHeight_ = twoLevels_ ? 2 * line_ : line_;
    footerHeight_ = footer_ ? line_ : 0;
    pageHeaderHeight_ = QFontMetricsF(headerFont_, &device).height() + 4 * mm_;
    pageFooterHeight_ = QFontMetricsF(footerFont_, &device).height() + 3 * mm_;
    // Sizes the text measures below are taken at: the printer's.
    metrics_ = std::make_unique<QFontMetricsF>(body_, &device);

    rowHeights_.reserve(size_t(rowCount_));
    // Page 0 starts at row 0; y_ marks where the next row goes, below the page header and the
    // titles.
    pageStarts_.push_back(0);
    y_ = pageHeaderHeight_ + titleHeight_;
    // With no rows, layout finishes at once and places only the footer.
    if (rowCount_ == 0)
        LayOut();
}

GridPages::~GridPages() = default;

// A row is as high as its tallest wrapped cell and never less than one line; empty cells are not
// measured.
double GridPages::RowHeight(int row)
{
    const QAbstractItemModel* model = grid_->model();
    double height = line_;
    for (const Column& c : columns_) {
        const QString text = CellText(model, row, c.logical);
        if (text.isEmpty())
            continue;
        QHash<QString, double>& known = measured_[size_t(c.logical)];
        auto found = known.constFind(text);
        if (found == known.constEnd()) {
            // The text is measured in a box as wide as the column less its padding and practically
            // unlimited in height.
            const QRectF bound =
                metrics_->boundingRect(QRectF(0, 0, c.width - 2 * padding_, 1e6),
                                       Qt::TextWordWrap | Qt::TextWrapAnywhere, text);
            // Each result is at least one text line plus padding and is stored, so equal texts in
            // a column are measured only once.
            found = known.insert(text, std::max(bound.height(), metrics_->height()) + 2 * padding_);
        }
        height = std::max(height, *found);
    }
    return height;
}

bool GridPages::LayOut(int budgetMs)
{
    // Once the footer has been placed, the layout is complete and every later call returns true at
    // once.
    if (footerLaidOut_)
        return true;
    QElapsedTimer clock;
    clock.start();
    const double body0 = pageHeaderHeight_ + titleHeight_;
    const double bodyEnd = height_ - pageFooterHeight_;
    // Pages: as many rows as fit under the page header and the titles.
    while (next_ < rowCount_) {
        const double height = RowHeight(next_);
        rowHeights_.push_back(height);
        // A row that would pass the bottom starts a new page unless it is already first on its
        // page; a row taller than a page therefore overflows that page instead of looping.
        if (y_ + height > bodyEnd && y_ > body0) {
            pageStarts_.push_back(next_);
            y_ = body0;
        }
        y_ += height;
        ++next_;
        // The clock is read only every 256 rows; false means rows remain, and the next call
        // resumes from next_ and y_. A negative budget lays out every row in one call.
        if (budgetMs >= 0 && next_ % kRowsPerLook == 0 && clock.elapsed() >= budgetMs)
            return false;
    }
    // The grid's footer goes on a page of its own when the last page is full.
    if (y_ + footerHeight_ > bodyEnd && y_ > body0)
        pageStarts_.push_back(rowCount_);
    footerLaidOut_ = true;
    return true;
}

// Example: page starts {0, 40} give 1 while rows are still being laid out, and 2 once the footer
// is placed.
int GridPages::PageCount() const
{
    // While rows are still being laid out, the last page may still grow.
    return int(pageStarts_.size()) - (footerLaidOut_ ? 0 : 1);
}

void GridPages::PaintTitles(QPainter& painter, double top) const
{
    // Column titles: a common heading spans the neighbouring columns that share it.
    const QColor titleFill(0xe8, 0xe8, 0xe8);
    for (size_t i = 0; i < columns_.size(); ++i) {
        const Column& c = columns_[i];
        // The split gives the common heading and the column's own title; an empty heading means a
        // single title filling the whole band.
        const auto [heading, own] = SplitTwoLevelTitle(TitleOf(grid_, c.logical));
        if (heading.isEmpty()) {
            DrawCell(painter, QRectF(c.left, top, c.width, titleHeight_), own, padding_,
                     Qt::AlignCenter, titleFill);
            continue;
        }
        // A heading is drawn once, at the first of a run of adjacent columns that share it, and
        // spans the width of the whole run.
        const bool first =
            i == 0 || SplitTwoLevelTitle(TitleOf(grid_, columns_[i - 1].logical)).first != heading;
        if (first) {
            double width = 0;
            for (size_t j = i;
                 j < columns_.size()
                 && SplitTwoLevelTitle(TitleOf(grid_, columns_[j].logical)).first == heading;
                 ++j)
                width += columns_[j].width;
            DrawCell(painter, QRectF(c.left, top, width, titleHeight_ / 2), heading, padding_,
                     Qt::AlignCenter, titleFill);
        }
        // A column under a heading draws its own title in the lower half of the band.
        DrawCell(painter, QRectF(c.left, top + titleHeight_ / 2, c.width, titleHeight_ / 2), own,
                 padding_, Qt::AlignCenter, titleFill);
    }
}

void GridPages::PaintPage(QPainter& painter, int page) const
{
    const QAbstractItemModel* model = grid_->model();
    const QColor titleFill(0xe8, 0xe8, 0xe8);
    // A pen of width 0 draws one-dot lines at any resolution.
    painter.setPen(QPen(Qt::black, 0));
    // Page header, centred.
    painter.setFont(headerFont_);
    painter.drawText(QRectF(0, 0, width_, pageHeaderHeight_), Qt::AlignHCenter | Qt::AlignTop,
                     headerText_);
    painter.setFont(body_);
    PaintTitles(painter, pageHeaderHeight_);
    double top = pageHeaderHeight_ + titleHeight_;
    // Rows of this page.
    const bool last = footerLaidOut_ && page + 1 == int(pageStarts_.size());
    // The last page known so far ends at next_, the number of rows laid out so far.
    const int end = page + 1 < int(pageStarts_.size()) ? pageStarts_[size_t(page + 1)] : next_;
    for (int row = pageStarts_[size_t(page)]; row < end; ++row) {
        const double height = rowHeights_[size_t(row)];
        for (const Column& c : columns_) {
            const QModelIndex index = model->index(row, c.logical);
            // Check cells are centred, and text cells are aligned left and centred vertically.
            const bool centred = model->data(index, Qt::CheckStateRole).isValid();
            DrawCell(painter, QRectF(c.left, top, c.width, height), CellText(model, row, c.logical),
                     padding_, centred ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
        }
        top += height;
    }
    // The grid's footer row after the last row.
    if (footer_ && last) {
        for (const Column& c : columns_)
            DrawCell(painter, QRectF(c.left, top, c.width, footerHeight_),
                     footer_->CellText(c.logical), padding_, Qt::AlignCenter, titleFill);
    }
    // Page footer: the date and the page number, of a number of pages still being counted.
    painter.setFont(footerFont_);
    // The page footer's text area starts 2 mm below the end of the body.
    const QRectF foot(0, height_ - pageFooterHeight_ + 2 * mm_, width_,
                      pageFooterHeight_ - 2 * mm_);
    painter.drawText(foot, Qt::AlignLeft | Qt::AlignBottom, date_);
    // An ellipsis stands in for the page total until the layout is finished.
    const QString of = footerLaidOut_ ? QString::number(PageCount()) : QStringLiteral("…");
    painter.drawText(foot, Qt::AlignRight | Qt::AlignBottom,
                     QStringLiteral("%1 / %2").arg(page + 1).arg(of));
    painter.setFont(body_);
}
