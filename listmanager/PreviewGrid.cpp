#include "PreviewGrid.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

// Draws a cell's text two pixels from its edges, as a string grid does, so that the design's
// column widths hold their texts (a duration in 60 pixels).
class NarrowCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QString text = item.text;
        item.text.clear();
        const QWidget* view = option.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, view);
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->setPen(selected ? option.palette.color(QPalette::HighlightedText)
                                 : item.palette.color(QPalette::Text));
        painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          text);
        painter->restore();
    }
};

} // namespace

PreviewGrid::PreviewGrid(QWidget* parent) : QTableView(parent), model_(new PreviewGridModel(this))
{
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(18);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    setWordWrap(false);
    // The column widths of the design hold their texts at the design's font size.
    setItemDelegate(new NarrowCellDelegate(this));
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    setDropIndicatorShown(false);
}

void PreviewGrid::SetRowCount(int32_t count)
{
    const int col = Col();
    const int32_t row = Row();
    ++quiet_;
    model_->SetRowCount(count);
    --quiet_;
    placeCurrentQuietly(col, std::min(row, RowCount() - 1));
}

int PreviewGrid::Col() const
{
    const QModelIndex cur = currentIndex();
    return cur.isValid() ? cur.column() : 1;
}

int32_t PreviewGrid::Row() const
{
    const QModelIndex cur = currentIndex();
    return cur.isValid() ? static_cast<int32_t>(cur.row()) + 1 : 1;
}

void PreviewGrid::SetCurrentCell(int col, int32_t row)
{
    const QModelIndex target = model_->index(row - 1, std::max(col, 1));
    if (!target.isValid())
        return;
    if (target == currentIndex()) {
        // Moving onto the cell that is already current still counts as a selection.
        if (OnSelectCell)
            OnSelectCell(target.column(), row);
        return;
    }
    setCurrentIndex(target);
    scrollTo(target);
}

void PreviewGrid::Edit(const std::function<void(PreviewRows&)>& edit,
                       PreviewGridModel::EditKind kind)
{
    const int col = Col();
    const int32_t row = Row();
    const int scrolled = verticalScrollBar()->value();
    ++quiet_;
    model_->Edit(edit, kind);
    --quiet_;
    if (kind == PreviewGridModel::EditKind::Rows) {
        placeCurrentQuietly(col, std::min(row, RowCount() - 1));
        verticalScrollBar()->setValue(scrolled);
    }
}

void PreviewGrid::placeCurrentQuietly(int col, int32_t row)
{
    const QModelIndex target = model_->index(row - 1, std::max(col, 1));
    ++quiet_;
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
    --quiet_;
}

void PreviewGrid::SetColumnWidths(const std::array<int, kPreviewColumns>& widths)
{
    for (int col = 0; col < kPreviewColumns; ++col)
        setColumnWidth(col, widths[static_cast<size_t>(col)]);
}

void PreviewGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (quiet_ == 0 && current.isValid() && OnSelectCell)
        OnSelectCell(current.column(), static_cast<int32_t>(current.row()) + 1);
}

void PreviewGrid::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    if (text.size() == 1 && text[0].isPrint()) {
        // Typed characters never edit a cell; the grid's owner decides what they mean.
        if (OnKeyPress)
            OnKeyPress(text[0]);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void PreviewGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex before = currentIndex();
    const QModelIndex hit = indexAt(event->position().toPoint());
    if (event->button() == Qt::RightButton) {
        // A right-click picks the row the pop-up menu works on; it is no cell selection, so
        // no dialog opens and no mark flips before the menu shows.
        setFocus(Qt::MouseFocusReason);
        if (hit.isValid()) {
            placeCurrentQuietly(hit.column(), static_cast<int32_t>(hit.row()) + 1);
            if (OnPickRow)
                OnPickRow(static_cast<int32_t>(hit.row()) + 1);
        }
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
    // A click on the cell that was already current selects it again.
    if (hit.isValid() && hit == before && currentIndex() == before
        && event->button() == Qt::LeftButton && OnSelectCell)
        OnSelectCell(hit.column(), static_cast<int32_t>(hit.row()) + 1);
}

void PreviewGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    // A pop-up menu of the grid does not take the grid's focus away.
    if (event->reason() != Qt::PopupFocusReason && OnExit)
        OnExit();
}

bool PreviewGrid::acceptsDrag(QObject* source) const
{
    return OnDragOver && OnDragOver(source);
}

void PreviewGrid::dragEnterEvent(QDragEnterEvent* event)
{
    if (acceptsDrag(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PreviewGrid::dragMoveEvent(QDragMoveEvent* event)
{
    if (acceptsDrag(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PreviewGrid::dropEvent(QDropEvent* event)
{
    // The rows are added by the file list when its drag ends on this grid.
    if (acceptsDrag(event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

bool IsDropOnGrid(QObject* target, const PreviewGrid* grid)
{
    return target != nullptr && (target == grid || target == grid->viewport());
}
