#pragma once
// Prints a data grid as it is shown (its rows in their current order and filter, its columns
// in their visual order): fitted to the page width with the columns in proportion to their
// widths on screen, each row as high as its tallest cell needs, the column titles (two-level
// titles included) at the top of every page, the grid's footer row after the last row, a
// centred page header and a page footer with the date and the page number.
#include "GridPrintJob.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class GridFooter;
class GridPages;
class QDialog;
class QPrinter;
class QTableView;
class QWidget;

class GridPrinter : public QObject {
    Q_OBJECT
public:
    GridPrinter(QTableView* grid, GridFooter* footer, QObject* parent = nullptr);

    QString PageHeader;
    // Heights of the header and footer fonts in screen pixels (at 96 dots per inch).
    int PageHeaderPixels = 21;
    int PageFooterPixels = 11;

    // Prints every page onto the printer, page by page with a progress window owned by
    // `owner` (see PrintGridPages); a printer that cannot be started is reported to the
    // operator.
    PrintOutcome Print(QPrinter& printer, QWidget* owner) const;
    // Shows the print preview modally through runModal: the first pages at once, the rest as
    // they are laid out; each page drawn when it is shown.
    void Preview(const std::function<int(QDialog&)>& runModal, QWidget* owner) const;
    // Prints into a PDF file, as Print does.
    PrintOutcome PrintToPdf(const QString& file, QWidget* owner = nullptr) const;

private:
    std::unique_ptr<GridPages> Pages(const QPrinter& printer) const;

    QTableView* grid_;
    GridFooter* footer_;
};
