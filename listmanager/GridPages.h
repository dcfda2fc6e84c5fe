#pragma once
// The pages of a printed data grid: its rows in their current order and filter, its columns in
// their visual order, fitted to the page width with the columns in proportion to their widths
// on screen, each row as high as its tallest cell needs, the column titles (two-level titles
// included) at the top of every page, the grid's footer row after the last row, a centred page
// header and a page footer with the date and the page number.
//
// All measures are in the dots of the printer the pages are laid out for. The pages are laid
// out a slice at a time, so that a preview can show the first pages of a long list while the
// rest is still being measured; a page is drawn only when it is asked for.
#include <QFont>
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

class GridFooter;
class QFontMetricsF;
class QPainter;
class QPrinter;
class QTableView;

class GridPages {
public:
    // What the page header and footer show, and the heights of their fonts in screen pixels
    // (at 96 dots per inch).
    struct Heading {
        QString text;
        int headerPixels = 21;
        int footerPixels = 11;
    };

    GridPages(const QTableView* grid, const GridFooter* footer, const Heading& heading,
              const QPrinter& printer);
    ~GridPages();
    GridPages(const GridPages&) = delete;
    GridPages& operator=(const GridPages&) = delete;

    // Lays out rows for at most `budgetMs` milliseconds (all of them when negative); true
    // once every row has its page.
    bool LayOut(int budgetMs = -1);
    bool Complete() const { return footerLaidOut_; }
    // The rows of the grid, and how many of them have their place on a page so far.
    int RowCount() const { return rowCount_; }
    int RowsLaidOut() const { return next_; }
    // The pages laid out whole so far; every page once Complete().
    int PageCount() const;
    // Page and paper size in dots: what PaintPage draws on.
    // Draws page `page` (below PageCount()) with its top left corner at the painter's origin.
    void PaintPage(QPainter& painter, int page) const;

private:
    struct Column {
        int logical;
        double left;
        double width;
    };

    double RowHeight(int row);
    void PaintTitles(QPainter& painter, double top) const;

    const QTableView* grid_;
    const GridFooter* footer_;
    QString headerText_;
    QString date_;
    QFont body_;
    QFont headerFont_;
    QFont footerFont_;
    double width_ = 0;
    double height_ = 0;
    double padding_ = 0;
    double mm_ = 0;
    double line_ = 0;
    std::vector<Column> columns_;
    bool twoLevels_ = false;
    double titleHeight_ = 0;
    double footerHeight_ = 0;
    double pageHeaderHeight_ = 0;
    double pageFooterHeight_ = 0;
    // The height a cell's text needs, by column and text: a long list repeats its texts.
    std::unique_ptr<QFontMetricsF> metrics_;
    std::vector<QHash<QString, double>> measured_;
    std::vector<double> rowHeights_;
    // The first row of each page, and where the next row goes on the last page.
    std::vector<int> pageStarts_;
    int rowCount_ = 0;
    int next_ = 0;
    double y_ = 0;
    bool footerLaidOut_ = false;
};
