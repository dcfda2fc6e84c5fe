/*
 * Draws a footer strip under a table view, with one header-styled cell for each visible column at
 * that column's current position and width. Each cell's text comes from a callback for its column
 * that is called on every paint. Header resizes and moves, horizontal scrolling and, after Follow,
 * the model's row and data changes each schedule a repaint.
 */
#include "GridFooter.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTableView>

// The footer is a child of the grid's parent, not of the grid itself.
GridFooter::GridFooter(QTableView* grid) : QWidget(grid->parentWidget()), grid_(grid)
{
    QHeaderView* header = grid->horizontalHeader();
    auto redraw = [this] { update(); };
    connect(header, &QHeaderView::sectionResized, this, redraw);
    connect(header, &QHeaderView::sectionMoved, this, redraw);
    connect(header, &QHeaderView::geometriesChanged, this, redraw);
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, redraw);
    // The fixed vertical policy keeps the strip at the height from sizeHint.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void GridFooter::SetCell(int column, std::function<QString()> text)
{
    cells_[column] = std::move(text);
    update();
}

QString GridFooter::CellText(int column) const
{
    const auto it = cells_.find(column);
    // A column with no callback, or with an empty one, gives an empty text.
    return it == cells_.end() || !it->second ? QString() : it->second();
}

void GridFooter::Follow(QAbstractItemModel* model)
{
    auto redraw = [this] { update(); };
    connect(model, &QAbstractItemModel::modelReset, this, redraw);
    connect(model, &QAbstractItemModel::rowsInserted, this, redraw);
    connect(model, &QAbstractItemModel::rowsRemoved, this, redraw);
    connect(model, &QAbstractItemModel::dataChanged, this, redraw);
}

QSize GridFooter::sizeHint() const
{
    // The height is one text line plus 8 pixels.
    return {100, fontMetrics().height() + 8};
}

void GridFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QHeaderView* header = grid_->horizontalHeader();
    // The cells start where the grid's columns start, past its frame and row numbers.
    const int left = mapFromGlobal(grid_->viewport()->mapToGlobal(QPoint(0, 0))).x();
    // Clipping to the viewport's width hides the parts of cells that are scrolled out of view.
    painter.setClipRect(QRect(left, 0, grid_->viewport()->width(), height()));
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (header->isSectionHidden(column))
            continue;
        QStyleOptionHeader cell;
        cell.initFrom(this);
        // sectionViewportPosition already includes the horizontal scroll, so the cells move with
        // the columns.
        cell.rect = QRect(left + header->sectionViewportPosition(column), 0,
                          header->sectionSize(column), height());
        cell.text = CellText(column);
        cell.textAlignment = Qt::AlignCenter;
        cell.position = QStyleOptionHeader::Middle;
        style()->drawControl(QStyle::CE_Header, &cell, &painter, this);
    }
}
