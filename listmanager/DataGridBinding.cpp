#include "DataGridBinding.h"

#include "DataSetModel.h"
#include "Dialogs.h"

#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QTableView>

void ShowDefaultErrorBox(const QString& text)
{
    ShowMessageBox(text, QCoreApplication::applicationName(), MessageIcon::Error,
                   MessageButtons::Ok, false);
}

namespace {

// Puts the grid's cursor on the data set's current row, keeping the column.
void ShowCurrentRow(QTableView* grid, DataSetModel* model)
{
    if (grid->model() != model)
        return;
    const int row = model->currentRow();
    QItemSelectionModel* selection = grid->selectionModel();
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
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, begin);
        connect(model, &QAbstractItemModel::rowsInserted, this, end);
        connect(model, &QAbstractItemModel::rowsRemoved, this, end);
        connect(model, &QAbstractItemModel::modelReset, this, end);
    }
    bool changing() const { return changing_; }

private:
    bool changing_ = false;
};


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
    delete previous;
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, model,
                     [grid, model, watch](const QModelIndex& current) {
                         if (!current.isValid() || watch->changing())
                             return;
                         // A refused move leaves the cursor on the row that stays current.
                         if (!model->setCurrentRow(current.row()))
                             ShowCurrentRow(grid, model);
                     });
    // The grid shows the set's row while the model is its own (connected once per model).
    if (firstBinding) {
        QObject::connect(model, &DataSetModel::currentRowChanged, grid,
                         [grid, model](int) { ShowCurrentRow(grid, model); });
        QObject::connect(model, &QAbstractItemModel::modelReset, grid,
                         [grid, model] { ShowCurrentRow(grid, model); });
    }
    ShowCurrentRow(grid, model);
}
