#include "DataGridBinding.h"

#include "DataSetModel.h"
#include "Dialogs.h"

#include <QAbstractItemDelegate>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QTableView>

void CloseGridEditor(QTableView* grid, bool keepText)
{
    const QModelIndex at = grid->currentIndex();
    QWidget* editor = at.isValid() ? grid->indexWidget(at) : nullptr;
    if (!editor)
        return;
    QAbstractItemDelegate* delegate = grid->itemDelegateForIndex(at);
    if (keepText)
        emit delegate->commitData(editor);
    if (grid->indexWidget(at) == editor)
        emit delegate->closeEditor(editor, keepText ? QAbstractItemDelegate::NoHint
                                                    : QAbstractItemDelegate::RevertModelCache);
}

void ShowDefaultErrorBox(const QString& text)
{
    ShowMessageBox(text, QCoreApplication::applicationName(), MessageIcon::Error,
                   MessageButtons::Ok, false);
}

namespace {

// Marks the time in which the model's rows are being changed: the grid moves its cursor then
// on its own, which must not move the data set in the middle of the change.
class RowChangeWatch : public QObject {
public:
    explicit RowChangeWatch(DataSetModel* model) : QObject(model)
    {
        auto begin = [this] { changing_ = true; };
        auto end = [this] { changing_ = false; };
        connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, begin);
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, begin);
        connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, begin);
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, begin);
        connect(model, &QAbstractItemModel::rowsInserted, this, end);
        connect(model, &QAbstractItemModel::rowsRemoved, this, end);
        connect(model, &QAbstractItemModel::rowsMoved, this, end);
        connect(model, &QAbstractItemModel::modelReset, this, end);
    }
    bool changing() const { return changing_; }

private:
    bool changing_ = false;
};

// The grid's cursor and highlight, held to the data set's current row. A move of the cursor
// to another row first lets the open editor put its text into the row it was opened on and
// closes it, then moves the data set to the row meant (posting the row left, which may
// re-sort the rows) and puts the cursor where the data set is. A move that the data set
// refuses leaves cursor and highlight on the row that stays current; nothing but the current
// row is ever highlighted.
class DataGridSelection : public QItemSelectionModel {
public:
    DataGridSelection(QTableView* grid, DataSetModel* model, RowChangeWatch* watch)
        : QItemSelectionModel(model, grid), grid_(grid), model_(model), watch_(watch)
    {
    }

    bool moving() const { return moving_; }

    void setCurrentIndex(const QModelIndex& index,
                         QItemSelectionModel::SelectionFlags command) override
    {
        if (!index.isValid() || moving_ || watch_->changing()
            || index.row() == model_->currentRow()) {
            QItemSelectionModel::setCurrentIndex(index, command);
            return;
        }
        const QPersistentModelIndex wanted(index);
        moving_ = true;
        closeEditor();
        const bool moved = wanted.isValid() && model_->setCurrentRow(wanted.row());
        moving_ = false;
        const int row = model_->currentRow();
        if (row < 0) {
            QItemSelectionModel::setCurrentIndex(wanted, command);
            return;
        }
        const QModelIndex where =
            model_->index(row, wanted.isValid() ? wanted.column() : index.column());
        QItemSelectionModel::setCurrentIndex(where, moved ? command : highlightCurrent());
    }

    void select(const QItemSelection& selection,
                QItemSelectionModel::SelectionFlags command) override
    {
        const QModelIndex current = currentIndex();
        if (watch_->changing() || !current.isValid() || current.row() != model_->currentRow()
            || !(command & (QItemSelectionModel::Select | QItemSelectionModel::Toggle))) {
            QItemSelectionModel::select(selection, command);
            return;
        }
        QItemSelection kept;
        for (const QItemSelectionRange& range : selection)
            if (range.top() <= current.row() && current.row() <= range.bottom())
                kept.select(model_->index(current.row(), range.left()),
                            model_->index(current.row(), range.right()));
        if (kept.isEmpty())
            kept.select(current, current);
        QItemSelectionModel::select(kept, command);
    }
    using QItemSelectionModel::select;

private:
    QItemSelectionModel::SelectionFlags highlightCurrent() const
    {
        QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
        if (grid_->selectionBehavior() == QAbstractItemView::SelectRows)
            flags |= QItemSelectionModel::Rows;
        return flags;
    }

    // What the grid does with its editor when its cursor leaves the cell, done before the data
    // set moves: the editor's text goes to its own row, then the editor closes.
    void closeEditor() { CloseGridEditor(grid_, true); }

    QTableView* grid_;
    DataSetModel* model_;
    RowChangeWatch* watch_;
    bool moving_ = false;
};

// A click on a check cell makes that cell current before the check box takes the click, so
// that the click ticks that cell only: the grid's own check handling would tick it without
// moving the cursor, and the set's move to the ticked row would then bring the cursor over
// in the column it was in, opening that column's editor on a cell nobody clicked. A click
// whose move the data set refuses, or after which the rows are re-sorted so that the clicked
// row is no longer under the mouse, ticks nothing.
class CheckCellClick : public QObject {
public:
    static constexpr const char* kName = "checkCellClick";

    explicit CheckCellClick(QTableView* grid) : QObject(grid), grid_(grid)
    {
        setObjectName(QLatin1String(kName));
        grid->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonRelease && swallowRelease_) {
            swallowRelease_ = false;
            return true;
        }
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        const QModelIndex cell = grid_->indexAt(at);
        if (mouse->button() != Qt::LeftButton || !cell.isValid()
            || !(cell.flags() & Qt::ItemIsUserCheckable) || cell == grid_->currentIndex())
            return false;
        const QPersistentModelIndex clicked(cell);
        grid_->setCurrentIndex(cell);
        // A move the set refused, or rows re-sorted under the mouse: the box takes no click.
        swallowRelease_ = grid_->currentIndex() != clicked || grid_->indexAt(at) != clicked;
        return swallowRelease_;
    }

private:
    QTableView* grid_;
    bool swallowRelease_ = false;
};

// Puts the grid's cursor on the data set's current row, keeping the column.
void ShowCurrentRow(QTableView* grid, DataSetModel* model)
{
    if (grid->model() != model)
        return;
    auto* selection = dynamic_cast<DataGridSelection*>(grid->selectionModel());
    if (!selection || selection->moving())
        return; // the move the grid asked for puts the cursor in place when it is done
    const int row = model->currentRow();
    if (row < 0) {
        selection->clearCurrentIndex();
        return;
    }
    if (selection->currentIndex().row() == row)
        return;
    const int column = std::max(selection->currentIndex().column(), 0);
    selection->setCurrentIndex(model->index(row, column),
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

} // namespace

void BindDataGrid(QTableView* grid, DataSetModel* model)
{
    if (grid->model() == model)
        return;
    auto* watch = model->findChild<RowChangeWatch*>(QString(), Qt::FindDirectChildrenOnly);
    const bool firstBinding = watch == nullptr;
    if (firstBinding)
        watch = new RowChangeWatch(model);
    QItemSelectionModel* previous = grid->selectionModel();
    grid->setModel(model);
    QItemSelectionModel* own = grid->selectionModel();
    grid->setSelectionModel(new DataGridSelection(grid, model, watch));
    if (own != previous)
        delete own;
    delete previous;
    if (!grid->findChild<QObject*>(QLatin1String(CheckCellClick::kName),
                                   Qt::FindDirectChildrenOnly))
        new CheckCellClick(grid);
    // The grid shows the set's row while the model is its own (connected once per model).
    if (firstBinding) {
        QObject::connect(model, &DataSetModel::currentRowChanged, grid,
                         [grid, model](int) { ShowCurrentRow(grid, model); });
        QObject::connect(model, &QAbstractItemModel::modelReset, grid,
                         [grid, model] { ShowCurrentRow(grid, model); });
    }
    ShowCurrentRow(grid, model);
}
