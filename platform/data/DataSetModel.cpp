/*
 * Presents a DataSet to Qt views as a flat table whose columns are bound to fields by name. The
 * set's row signals are relayed to the matching begin/end calls of the model, so views follow the
 * set's own inserts, removals and moves. Edits and moves that come from a view first find their
 * row by bookmark and then call the set. Every set call that can raise a DataError runs inside
 * guarded, which turns the error into dataError and a false result.
 */
#include "DataSetModel.h"

#include "DataError.h"
#include "InterfaceLanguage.h"

#include <QLocale>

DataSetModel::DataSetModel(DataSet* set, QObject* parent) : QAbstractTableModel(parent), set_(set)
{
    connect(set, &DataSet::aboutToReset, this, [this] { beginResetModel(); });
    connect(set, &DataSet::reset, this, [this] { endResetModel(); });
    connect(set, &DataSet::rowsAboutToBeInserted, this,
            [this](int first, int last) { beginInsertRows({}, first, last); });
    connect(set, &DataSet::rowsInserted, this, [this] { endInsertRows(); });
    connect(set, &DataSet::rowsAboutToBeRemoved, this,
            [this](int first, int last) { beginRemoveRows({}, first, last); });
    connect(set, &DataSet::rowsRemoved, this, [this] { endRemoveRows(); });
    connect(set, &DataSet::rowsAboutToBeMoved, this, [this](int from, int to) {
        // Qt wants the place before which the row goes, counted before the move. Moving down
        // therefore needs to + 1: a row going from 2 to 5 gives 6. Moving up, 5 to 2, gives 2.
        beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    });
    connect(set, &DataSet::rowsMoved, this, [this] { endMoveRows(); });
    connect(set, &DataSet::rowChanged, this, [this](int row) {
        // A current row of -1 or a model with no columns would give invalid indexes.
        if (row >= 0 && row < rowCount() && !columns_.empty())
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    connect(set, &DataSet::currentChanged, this, &DataSetModel::currentRowChanged);
}

void DataSetModel::setColumns(std::vector<GridColumn> columns)
{
    beginResetModel();
    columns_ = std::move(columns);
    endResetModel();
}

// Only DataError is caught; any other exception passes on.
template <typename Work>
bool DataSetModel::guarded(Work work)
{
    try {
        work();
        return true;
    } catch (const DataError& e) {
        emit dataError(errorText_ ? errorText_(e) : e.message());
        return false;
    }
}

namespace {

// Whether a text from an editor is the value the cell already holds, as the editor got it.
bool Unchanged(const FieldValue& now, const QVariant& value)
{
    const QString text = value.isNull() ? QString() : value.toString();
    // A null variant counts as empty text. A null field matches only empty text, so confirming an
    // empty cell keeps the null.
    return now.isNull() ? text.isEmpty() : now.toString() == text;
}

} // namespace

int DataSetModel::fieldOf(int column) const
{
    // -1 when the column's field is not in the set.
    return set_->fieldIndex(columns_[size_t(column)].field);
}

// The row is found by its bookmark, taken before the row left is posted: a post that moves
// that row in the order does not change which row is meant.
bool DataSetModel::setCurrentRow(int row)
{
    if (!set_->active() || row == set_->current())
        return true;
    // The bookmark is taken before the insertion is cancelled, because cancelling removes a row
    // and can shift the places.
    const int target = set_->bookmarkAt(row);
    return guarded([&] {
        // A pending insertion is dropped rather than posted. A target of -1 only drops it.
        if (set_->state() == DataSet::State::Insert)
            set_->cancel();
        if (target >= 0)
            set_->gotoBookmark(target);
    });
}

int DataSetModel::currentRow() const
{
    return set_->active() ? set_->current() : -1;
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !set_->active() ? 0 : set_->recordCount();
}

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    // A row past recordCount, from a view not yet told of a removal, shows nothing.
    if (!index.isValid() || !set_->active() || index.row() >= set_->recordCount())
        return {};
    const GridColumn& column = columns_[size_t(index.column())];
    const int field = fieldOf(index.column());
    if (field < 0)
        return {};
    const FieldValue v = set_->valueAt(index.row(), field);
    try {
        if (column.checkBox) {
            if (role == Qt::CheckStateRole)
                return v.toBool() ? Qt::Checked : Qt::Unchecked;
            if (role == Qt::TextAlignmentRole)
                return int(Qt::AlignCenter);
            return {};
        }
        switch (role) {
        case Qt::DisplayRole:
            if (v.isNull())
                return QString();
            if (!column.format.isEmpty()
                && set_->fields()[size_t(field)].type == FieldType::DateTime)
                return QLocale().toString(v.toDateTime(), column.format);
            return v.toString();
        case Qt::EditRole:
            return v.toString();
        default:
            return {};
        }
    } catch (const DataError&) {
        return v.toString(); // a value stored in a form its field does not read
    }
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const GridColumn& column = columns_[size_t(index.column())];
    // A check-box column takes only CheckStateRole, other columns only EditRole.
    if (column.checkBox ? role != Qt::CheckStateRole : role != Qt::EditRole)
        return false;
    const int field = fieldOf(index.column());
    // An editor that was only opened gives back the text it was given: nothing is written,
    // so that a null stays null.
    if (!column.checkBox && Unchanged(set_->valueAt(index.row(), field), value))
        return true;
    const int target = set_->bookmarkAt(index.row());
    const bool stored = guarded([&] {
        // The current row's bookmark is compared, not its place, so a row moved by a post is still
        // the one meant.
        if (target != set_->bookmarkAt(set_->current())) {
            if (set_->state() == DataSet::State::Insert)
                set_->cancel();
            if (!set_->gotoBookmark(target))
                throw DataError(LayerText("The row edited is no longer shown"));
        }
        // Only a browsing set starts an edit, so a pending edit or insertion of this row keeps the
        // values it already holds.
        if (set_->state() == DataSet::State::Browse)
            set_->edit();
        if (column.checkBox)
            set_->setValue(field, value.toInt() == Qt::Checked);
        else
            set_->setValue(field, value.isNull() ? FieldValue() : FieldValue(value.toString()));
    });
    if (stored)
        emit valueSet(set_->current(), index.column());
    return stored;
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridColumn& column = columns_[size_t(index.column())];
    if (!readOnly_ && !column.readOnly)
        f |= column.checkBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1; // record numbers
    if (section < 0 || section >= columnCount())
        return {};
    return columns_[size_t(section)].title;
}

bool DataSetModel::insertRows(int, int count, const QModelIndex& parent)
{
    // The row argument is ignored: a new row always goes at the end, and only one at a time.
    if (readOnly_ || count != 1 || parent.isValid())
        return false;
    return guarded([&] { set_->insert(); });
}

bool DataSetModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (readOnly_ || count != 1 || parent.isValid())
        return false;
    return guarded([&] {
        if (row != set_->current())
            set_->setRecNo(row + 1);
        set_->deleteRecord();
    });
}
