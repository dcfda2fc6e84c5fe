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

} // namespace

void BindDataGrid(QTableView* grid, DataSetModel* model)
{
    if (grid->model() == model)
        return;
    QItemSelectionModel* previous = grid->selectionModel();
    grid->setModel(model);
    delete previous;
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, model,
                     [grid, model](const QModelIndex& current) {
                         if (!current.isValid())
                             return;
                         // A refused move leaves the cursor on the row that stays current.
                         if (!model->setCurrentRow(current.row()))
                             ShowCurrentRow(grid, model);
                     });
    // Connected once per model: the grid shows the set's row while the model is its own.
    if (!model->property("boundGrid").isValid()) {
        model->setProperty("boundGrid", true);
        QObject::connect(model, &DataSetModel::currentRowChanged, grid,
                         [grid, model](int) { ShowCurrentRow(grid, model); });
        QObject::connect(model, &QAbstractItemModel::modelReset, grid,
                         [grid, model] { ShowCurrentRow(grid, model); });
    }
    ShowCurrentRow(grid, model);
}
