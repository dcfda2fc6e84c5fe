// Data set: editing, inserting, posting, cancelling, deleting and appending rows.
#include "DataSet.h"

#include "DataConnection.h"
#include "DataError.h"
#include "InterfaceLanguage.h"

// Checks activity first, so a closed set raises its own error before this one. An empty
// writeTable_ marks a set whose rows have no table to be written back to.
void DataSet::requireWritable() const
{
    requireActive();
    if (writeTable_.isEmpty())
        throw DataError(LayerText("The rows of this query cannot be changed"));
}

// Gives the engine the row's key, field names and values as they were read, so it can find the row
// again. keyMayHaveMoved is true once the engine's rebuild count differs from readRebuilds_, the
// count taken when the rows were read.
ReadRow DataSet::readRow(int row)
{
    ReadRow read;
    read.key = rows_.key(row);
    read.fields = fieldNames_;
    for (int f = 0; f < int(fields_.size()); ++f)
        read.values.push_back(rows_.value(row, f));
    read.keyMayHaveMoved = connection_->engine().rebuildCount() != readRebuilds_;
    return read;
}

// Emits only on a real change. Several callers set state_ directly instead, so that stateChanged
// comes once, after their other steps.
void DataSet::setState(State s)
{
    if (s == state_)
        return;
    state_ = s;
    emit stateChanged();
}

// True when any field has been set since edit() or insert(). In browse state changed_ is empty, so
// this gives false.
bool DataSet::modified() const
{
    return std::find(changed_.begin(), changed_.end(), true) != changed_.end();
}

// Leaves the row being edited: posts it when changed, else cancels. What runs on a post may
// start another edit; that one is left as well.
void DataSet::checkBrowseMode()
{
    // A post can start another edit through code that runs on afterPost or the row signals, so the
    // loop leaves rows until none is being edited. Rounds 0 to 7 each post or cancel; round 8
    // raises rather than looping forever.
    for (int round = 0; editing(); ++round) {
        if (round == 8)
            throw DataError(LayerText("The row being edited cannot be left"));
        if (modified())
            post();
        else
            cancel();
    }
}

void DataSet::edit()
{
    requireWritable();
    // A second edit() keeps the pending values. The buffer starts as a copy of the stored row with
    // nothing marked changed, so posting it untouched writes nothing.
    if (state_ == State::Edit || state_ == State::Insert)
        return;
    if (current_ < 0)
        throw DataError(LayerText("There is no row to edit"));
    const int row = view_[size_t(current_)];
    buffer_.clear();
    for (int f = 0; f < int(fields_.size()); ++f)
        buffer_.push_back(rows_.value(row, f));
    changed_.assign(fields_.size(), false);
    editRow_ = row;
    setState(State::Edit);
}

void DataSet::insert()
{
    requireWritable();
    checkBrowseMode();
    currentBeforeInsert_ = current_;
    // rows_ has no removal: the new row takes key 0 until post() stores the engine's key. removed_
    // grows with it, and the row goes at the end of view_ whatever the sort.
    insertedRow_ = rows_.addRow(0);
    editRow_ = insertedRow_;
    removed_.push_back(false);
    buffer_.assign(fields_.size(), FieldValue());
    changed_.assign(fields_.size(), false);
    const int at = int(view_.size());
    emit rowsAboutToBeInserted(at, at);
    view_.push_back(insertedRow_);
    emit rowsInserted();
    // Set directly so that the setValue below accepts the row. stateChanged is emitted once, after
    // the row is current and filled.
    state_ = State::Insert;
    moveTo(at, false, false);
    // The master's stored value is used, not its pending one. setValue marks the detail field
    // changed, so the INSERT writes it.
    if (master_ && master_->active() && !master_->isEmpty()) {
        const int detail = fieldIndex(detailField_);
        if (detail >= 0)
            setValue(detail, master_->storedValue(masterField_));
    }
    emit stateChanged();
}

void DataSet::setValue(const QString& field, const FieldValue& value)
{
    setValue(requireField(field), value);
}

void DataSet::setValue(int field, const FieldValue& value)
{
    requireActive();
    if (state_ != State::Edit && state_ != State::Insert)
        throw DataError(LayerText("The data set is not in edit or insert state"));
    const FieldInfo& info = fields_[size_t(field)];
    // Only the buffer changes. The stored row and the engine stay as they were until post().
    buffer_[size_t(field)] = value.convertedTo(info.type, info.name);
    changed_[size_t(field)] = true;
    emit rowChanged(current_);
}

void DataSet::post()
{
    requireActive();
    if (state_ != State::Edit && state_ != State::Insert)
        throw DataError(LayerText("The data set is not in edit or insert state"));
    DataEngine& engine = connection_->engine();
    QStringList names;
    std::vector<FieldValue> values;
    // Only fields set since edit() or insert() are written. For fields A, B, C with only B set,
    // the statement names B alone. An insertion is written even when no field was set.
    for (size_t f = 0; f < fields_.size(); ++f) {
        if (changed_[f]) {
            names << fields_[f].name;
            values.push_back(buffer_[f]);
        }
    }
    const int row = editRow_;
    if (state_ == State::Insert) {
        rows_.setKey(row, engine.insertRow(writeTable_, names, values));
        noteOwnWrite();
        insertedRow_ = -1;
    } else if (!names.isEmpty()) {
        try {
            rows_.setKey(row, engine.updateReadRow(writeTable_, readRow(row), names, values));
        } catch (const RowGoneError&) {
            cancel(); // nothing can put this edit right
            throw;
        }
        noteOwnWrite();
    }
    // Every field is copied from the buffer. For an edit, the unchanged fields already hold the
    // values read.
    for (size_t f = 0; f < fields_.size(); ++f)
        rows_.setValue(row, int(f), buffer_[f]);
    buffer_.clear();
    changed_.clear();
    editRow_ = -1;
    state_ = State::Browse;
    emit rowChanged(current_);
    // The row is shown in its new place; replace works from the stored values just written. state_
    // is Browse by now, so stateChanged and afterPost follow the move.
    replace(row);
    emit stateChanged();
    emit afterPost();
}

void DataSet::cancel()
{
    requireActive();
    if (state_ == State::Insert) {
        // The pending inserted row is taken to be the current one.
        const int at = current_;
        emit rowsAboutToBeRemoved(at, at);
        view_.erase(view_.begin() + at);
        removed_[size_t(insertedRow_)] = true;
        insertedRow_ = -1;
        emit rowsRemoved();
        state_ = State::Browse;
        buffer_.clear();
        changed_.clear();
        editRow_ = -1;
        current_ = -2; // so that the move below is reported
        // Returns to the row that was current before insert(), kept within the rows shown. With 5
        // rows shown and place 4 current, the insertion adds place 5; cancelling gives min(4, 4) =
        // 4. With no rows shown it gives -1.
        moveTo(std::min(currentBeforeInsert_, int(view_.size()) - 1), false, false);
        emit stateChanged();
        return;
    }
    if (state_ == State::Edit) {
        buffer_.clear();
        changed_.clear();
        editRow_ = -1;
        state_ = State::Browse;
        emit rowChanged(current_);
        emit stateChanged();
    }
}

void DataSet::deleteRecord()
{
    requireWritable();
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    // A pending edit is dropped, not posted, before the delete.
    cancel();
    if (current_ < 0)
        throw DataError(LayerText("There is no row to delete"));
    const int at = current_;
    const int row = view_[size_t(at)];
    // The engine deletes first. If it raises, the row is still shown and in memory.
    connection_->engine().deleteReadRow(writeTable_, readRow(row));
    noteOwnWrite();
    removed_[size_t(row)] = true;
    emit rowsAboutToBeRemoved(at, at);
    view_.erase(view_.begin() + at);
    emit rowsRemoved();
    current_ = -2; // so that the move below is reported
    // The next row moves into the deleted place, or the new last row when the last one went. With
    // 3 rows, deleting place 2 gives min(2, 1) = 1. eof turns true when no rows remain.
    moveTo(std::min(at, int(view_.size()) - 1), false, view_.empty());
}

void DataSet::appendRecord(const std::vector<FieldValue>& values)
{
    requireWritable();
    // Raises before any pending edit is left.
    if (values.size() > fields_.size())
        throw DataError(
            LayerText("%1 values given for %2 fields").arg(values.size()).arg(fields_.size()));
    checkBrowseMode();
    // The names are the first fields, one per value. Two values for four fields name the first two
    // fields.
    const QStringList names = values.size() == fields_.size()
                                  ? fieldNames_
                                  : fieldNames_.mid(0, qsizetype(values.size()));
    std::vector<FieldValue> converted;
    converted.reserve(values.size());
    for (size_t f = 0; f < values.size(); ++f)
        converted.push_back(values[f].convertedTo(fields_[f].type, fields_[f].name));
    const qint64 key = connection_->engine().insertRow(writeTable_, names, converted);
    noteOwnWrite();
    const int row = rows_.addRow(key);
    removed_.push_back(false);
    for (size_t f = 0; f < converted.size(); ++f)
        rows_.setValue(row, int(f), converted[f]);
    // A row the filter or master link hides is still stored, but the current row does not move.
    if (!shows(row))
        return;
    // placeFor finds its place in the current sort.
    const int at = placeFor(row);
    emit rowsAboutToBeInserted(at, at);
    view_.insert(view_.begin() + at, row);
    emit rowsInserted();
    current_ = -2; // so that the move below is reported
    moveTo(at, false, false);
}
