#pragma once
// A table model over a data set for the data-aware grids: columns bound to fields with
// their titles and display formats, the rows of the set in its order and filter, the
// current row shared with the set. An edit stays pending until the row is left or posted;
// an insertion not yet posted is dropped when the row is left. Rows are meant by the set's
// bookmarks, so a post that moves a row in the order never turns a move or a value to
// another row; a value equal to the cell's (an editor only opened) writes nothing.
//
// The model never lets a DataError escape into the event loop: a refused value, post or
// move is reported through dataError() (for the program's error box), the call returns
// false and the row stays as it was.
#include "DataSet.h"

class DataError;

#include <QAbstractTableModel>
#include <functional>
#include <vector>

struct GridColumn {
    GridColumn(QString fieldName, QString columnTitle)
        : field(std::move(fieldName)), title(std::move(columnTitle))
    {
    }

    QString field;
    QString title;  // as the grid shows it ("a|b" for a two-level title)
    QString format; // date/time fields: a Qt format such as "H:mm:ss"; else the field's text
    bool readOnly = false;
    bool checkBox = false; // a Yes/No field shown and edited as a check box
};

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(DataSet* set, QObject* parent = nullptr);

    DataSet* dataSet() const { return set_; }
    void setColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn>& columns() const { return columns_; }
    // A read-only grid takes no edits, insertions or deletions.
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // The text that dataError() gives for a refusal; the error's own message when none is set.
    void setErrorText(std::function<QString(const DataError&)> errorText)
    {
        errorText_ = std::move(errorText);
    }
    bool readOnly() const { return readOnly_; }

    // The grid's current row (0-based); moving posts a pending edit of the row left and
    // drops a pending insertion. False when refused.
    bool setCurrentRow(int row);
    int currentRow() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // One new row, always at the end of the rows (where it is also stored).
    bool insertRows(int row, int count, const QModelIndex& parent = {}) override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

signals:
    void dataError(const QString& message);
    void currentRowChanged(int row);
    // A value was put into the pending row through the grid (the after-edit hook).
    void valueSet(int row, int column);

private:
    int fieldOf(int column) const;
    template <typename Work>
    bool guarded(Work work);

    DataSet* set_;
    std::vector<GridColumn> columns_;
    bool readOnly_ = false;
    std::function<QString(const DataError&)> errorText_;
};
