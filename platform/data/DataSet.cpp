// Data set: what it shows, opening and closing, the rows shown, moving about, fields.
// Editing is in DataSetEditing.cpp.
#include "DataSet.h"

#include "DataConnection.h"
#include "DataError.h"
#include "InterfaceLanguage.h"

#include <algorithm>

namespace {

// Cells of these kinds are compared as numbers; for a date-time, cellEquals and locate set them
// against the value's milliseconds.
bool isNumeric(RowStore::Kind k)
{
    return k == RowStore::Kind::Integer || k == RowStore::Kind::Boolean
           || k == RowStore::Kind::DateTime || k == RowStore::Kind::Float;
}

// Only a Float cell keeps its number in real; the other numeric kinds are read from integer.
double numberOf(const RowStore::Cell& c)
{
    return c.kind == RowStore::Kind::Float ? c.real : double(c.integer);
}

// Exact equality of a stored cell and a value of the field's type (locate, master link).
bool cellEquals(const RowStore& rows, int row, int field, const FieldValue& v)
{
    const RowStore::Cell& c = rows.cell(row, field);
    // A null never equals anything, not even another null, so locating a null finds no row and a
    // null master value matches no detail row.
    if (c.kind == RowStore::Kind::Null || v.isNull())
        return false;
    // Text matches only a text value, exactly and with case.
    if (c.kind == RowStore::Kind::Text)
        return v.isText() && rows.text(c) == v.toString();
    // A numeric cell and a non-text value compare as doubles, so an Integer cell 3 equals a Float
    // value 3.0.
    if (isNumeric(c.kind) && !v.isText())
        return numberOf(c)
               == (v.kind() == FieldValue::Kind::DateTime ? double(v.toDateTimeMs().ms)
                                                          : v.toFloat());
    return false;
}

} // namespace

DataSet::DataSet(QObject* parent) : QObject(parent)
{
}

DataSet::~DataSet()
{
    // Unregistering means the connection's close no longer reaches this set; a connection
    // destroyed first has already set connection_ to null.
    if (connection_)
        connection_->detach(this);
}

void DataSet::setConnection(DataConnection* connection)
{
    // Closing first drops the rows read through the old connection before the set moves its
    // registration.
    close();
    if (connection_)
        connection_->detach(this);
    connection_ = connection;
    if (connection_)
        connection_->attach(this);
}

void DataSet::setCommandText(const QString& sql)
{
    // A query and a table name exclude each other: setting one clears the other, and both close
    // the set.
    close();
    commandText_ = sql;
    tableName_.clear();
}

void DataSet::setTableName(const QString& table)
{
    close();
    tableName_ = table;
    commandText_.clear();
}

void DataSet::setSort(const QString& sort)
{
    // Accepts "Name", "Name ASC", "Name DESC" or "[Name] DESC"; on an inactive set the name is not
    // checked, and open() finds the field when it calls setSort again.
    int field = -1;
    bool descending = false;
    QString name = sort.trimmed();
    if (name.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) {
        descending = true;
        name.chop(5);
    } else if (name.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive)) {
        name.chop(4);
    }
    name = name.trimmed();
    if (name.startsWith(u'[') && name.endsWith(u']'))
        name = name.mid(1, name.size() - 2);
    // An unknown field raises before anything is stored, so the earlier sort stays in force; an
    // empty name means no sort, field -1.
    if (active() && !name.isEmpty()) {
        field = fieldIndex(name);
        if (field < 0)
            throw DataError(LayerText("The sort \"%1\" names no field of the set").arg(sort));
    }
    if (active())
        checkBrowseMode();
    sort_ = sort;
    sortField_ = field;
    sortDescending_ = descending;
    if (active())
        rebuildView();
}

void DataSet::setFilter(const QString& text)
{
    if (active() && filtered_) {
        // The expression is built first, so if building it raises, the old filter and its text
        // stay; an unfiltered or inactive set only keeps the text for later.
        std::optional<FilterExpression> expression;
        if (!text.trimmed().isEmpty())
            expression.emplace(text, fields_);
        checkBrowseMode();
        filterText_ = text;
        filter_ = std::move(expression);
        rebuildView();
        return;
    }
    filterText_ = text;
    // The kept text is parsed only when filtering is turned on or the set opens.
    filter_.reset();
}

void DataSet::setFiltered(bool on)
{
    if (on == filtered_)
        return;
    if (!active()) {
        filtered_ = on;
        return;
    }
    std::optional<FilterExpression> expression;
    // A blank filter text filters nothing: no expression is kept.
    if (on && !filterText_.trimmed().isEmpty())
        expression.emplace(filterText_, fields_);
    checkBrowseMode();
    filtered_ = on;
    filter_ = std::move(expression);
    rebuildView();
}

void DataSet::setMasterSource(DataSet* master, const QString& masterField,
                              const QString& detailField)
{
    // Links to an earlier master are cut first, so only one master drives the set.
    for (auto& link : masterLinks_)
        disconnect(link);
    master_ = master;
    masterField_ = masterField;
    detailField_ = detailField;
    if (master) {
        masterLinks_[0] = connect(master, &DataSet::currentChanged, this, &DataSet::masterMoved);
        masterLinks_[1] = connect(master, &DataSet::reset, this, &DataSet::masterMoved);
        // A master that closes also refilters, so the detail shows no rows while its master is
        // inactive.
        masterLinks_[2] = connect(master, &DataSet::stateChanged, this, [this] {
            if (master_ && !master_->active())
                masterMoved();
        });
    }
    // An inactive set applies the link when open() builds its view.
    if (active()) {
        checkBrowseMode();
        rebuildView();
    }
}

void DataSet::masterMoved()
{
    if (!active())
        return;
    checkBrowseMode();
    rebuildView();
}

bool DataSet::readIsCurrent()
{
    // The connection reopens when its file was replaced, which closes this set.
    connection_->open();
    // The read is current when the change count has moved only by this set's own writes since it
    // was read: read at 10 with two own writes, a count of 12 is current and 13 is not.
    return active() && connection_->changeCount() == readCount_ + ownWrites_;
}

void DataSet::open()
{
    if (active()) {
        // An open set reads again only in Browse, with a connection, and when the source changed
        // beyond its own writes; a set being edited or inserted into keeps its rows.
        if (state_ != State::Browse || !connection_ || readIsCurrent())
            return;
        close();
    }
    if (!connection_)
        throw DataError(LayerText("The data set has no connection"));
    if (tableName_.isEmpty() && commandText_.trimmed().isEmpty())
        throw DataError(LayerText("The data set names neither a table nor a query"));
    connection_->open();
    DataEngine& engine = connection_->engine();
    // The counts are taken before reading, so a change made during the read makes the next open
    // read again rather than go unseen.
    const quint64 count = connection_->changeCount();
    const quint64 rebuilds = engine.rebuildCount();
    ResultTable result;
    if (!tableName_.isEmpty()) {
        result = engine.readTable(tableName_);
        writeTable_ = tableName_;
    } else {
        const PreparedStatement statement = connection_->prepare(commandText_);
        result = engine.query(statement);
        // Only a query with row keys can be written back, to its base table; otherwise writeTable_
        // is empty.
        writeTable_ = result.hasRowKeys ? statement.baseTable : QString();
    }

    // The sort and filter must name fields of the result before the set counts as open.
    std::vector<FieldInfo> fields = std::move(result.fields);
    // If the filter fails to parse, the set stays inactive and none of the new rows are kept.
    std::optional<FilterExpression> expression;
    if (filtered_ && !filterText_.trimmed().isEmpty())
        expression.emplace(filterText_, fields);
    fields_ = std::move(fields);
    fieldNames_.clear();
    for (const FieldInfo& f : fields_)
        fieldNames_ << f.name;
    rows_ = std::move(result.rows);
    readCount_ = count;
    readRebuilds_ = rebuilds;
    ownWrites_ = 0;
    hasKeys_ = result.hasRowKeys;
    // One flag per row read; a row whose flag is set stays in the store but is never shown.
    removed_.assign(size_t(rows_.rowCount()), false);
    filter_ = std::move(expression);
    // State is Browse before setSort so that setSort checks the field and builds the view; a sort
    // that names no field closes the set again and the error goes on to the caller.
    state_ = State::Browse;
    try {
        setSort(sort_);
    } catch (const DataError&) {
        close();
        throw;
    }
    emit stateChanged();
}

void DataSet::close()
{
    if (!active())
        return;
    // aboutToReset goes out while the old rows are still there, reset and stateChanged once they
    // are gone.
    emit aboutToReset();
    state_ = State::Inactive;
    fields_.clear();
    fieldNames_.clear();
    rows_ = RowStore();
    removed_.clear();
    view_.clear();
    filter_.reset();
    buffer_.clear();
    changed_.clear();
    editRow_ = -1;
    insertedRow_ = -1;
    current_ = -1;
    // A closed set reports both ends, as an empty one does.
    bof_ = eof_ = true;
    emit reset();
    emit stateChanged();
}

void DataSet::requireActive() const
{
    if (!active())
        throw DataError(LayerText("The data set is not open"));
}

int DataSet::fieldIndex(const QString& name) const
{
    // Field names match without case; the first match wins.
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int DataSet::requireField(const QString& name) const
{
    requireActive();
    const int f = fieldIndex(name);
    if (f < 0)
        throw DataError(LayerText("The data set has no field named '%1'").arg(name));
    return f;
}

// The rows shown ---------------------------------------------------------------------

bool DataSet::masterMatches(int row) const
{
    if (!master_)
        return true;
    // An inactive or empty master shows no detail rows, and so does a detail field the set does
    // not have.
    if (!master_->active() || master_->isEmpty())
        return false;
    const int detail = fieldIndex(detailField_);
    if (detail < 0)
        return false;
    // The master's row as stored: its pending edit reaches the detail rows once posted.
    const FieldValue key = master_->storedValue(masterField_);
    return cellEquals(rows_, row, detail,
                      key.convertedTo(fields_[size_t(detail)].type, detailField_));
}

bool DataSet::shows(int row) const
{
    return !removed_[size_t(row)] && masterMatches(row)
           && (!filter_ || filter_->matches(rows_, row));
}

bool DataSet::before(int rowA, int rowB) const
{
    const RowStore::Cell& a = rows_.cell(rowA, sortField_);
    const RowStore::Cell& b = rows_.cell(rowB, sortField_);
    int order;
    const bool aNull = a.kind == RowStore::Kind::Null, bNull = b.kind == RowStore::Kind::Null;
    // Nulls sort before all values; two numeric cells compare as numbers; any other pair compares
    // as text without case, where "10" comes before "9".
    if (aNull || bNull)
        order = aNull == bNull ? 0 : (aNull ? -1 : 1); // nulls first
    else if (isNumeric(a.kind) && isNumeric(b.kind))
        order = numberOf(a) < numberOf(b) ? -1 : (numberOf(b) < numberOf(a) ? 1 : 0);
    else
        order = rows_.value(rowA, sortField_)
                    .toString()
                    .compare(rows_.value(rowB, sortField_).toString(), Qt::CaseInsensitive);
    // Descending flips the order, so nulls then come last; equal rows are never before each other
    // either way, which keeps stable_sort and upper_bound in agreement.
    return sortDescending_ ? order > 0 : order < 0;
}

void DataSet::sortView()
{
    if (sortField_ < 0)
        return;
    if (fields_[size_t(sortField_)].type != FieldType::Text) {
        // A table is most often sorted by the key it is stored in: one pass tells.
        const auto inOrder = [this](int a, int b) { return before(a, b); };
        if (!std::is_sorted(view_.begin(), view_.end(), inOrder))
            std::stable_sort(view_.begin(), view_.end(), inOrder);
        return;
    }
    // Texts are compared often while sorting: each row's text is made once.
    std::vector<QString> keys(size_t(rows_.rowCount()));
    std::vector<bool> nulls(size_t(rows_.rowCount()), false);
    for (int row : view_) {
        const RowStore::Cell& c = rows_.cell(row, sortField_);
        nulls[size_t(row)] = c.kind == RowStore::Kind::Null;
        keys[size_t(row)] = rows_.value(row, sortField_).toString();
    }
    std::stable_sort(view_.begin(), view_.end(), [&](int a, int b) {
        // The same order as before() gives for text cells: nulls first when ascending, then a
        // comparison without case.
        int order = nulls[size_t(a)] != nulls[size_t(b)]
                        ? (nulls[size_t(a)] ? -1 : 1)
                        : keys[size_t(a)].compare(keys[size_t(b)], Qt::CaseInsensitive);
        return sortDescending_ ? order > 0 : order < 0;
    });
}

void DataSet::rebuildView()
{
    checkBrowseMode();
    emit aboutToReset();
    view_.clear();
    view_.reserve(size_t(rows_.rowCount()));
    for (int row = 0; row < rows_.rowCount(); ++row)
        if (shows(row))
            view_.push_back(row);
    sortView();
    // Every rebuild puts the current row at the first shown row with bof set, and sets eof only
    // when nothing shows.
    current_ = view_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = view_.empty();
    emit reset();
    // currentChanged goes out even when the number stays the same, since the row at that place may
    // differ.
    emit currentChanged(current_);
}

// The place in the view where a row belongs in the current order (after its equals).
int DataSet::placeFor(int row) const
{
    // Without a sort, a row's place is the end of the view.
    if (sortField_ < 0)
        return int(view_.size());
    // upper_bound needs the view in before() order, which sortView and replace keep; among values
    // 1, 2, 2, 3 a row with 2 goes to place 3, after its equals.
    const auto at = std::upper_bound(view_.begin(), view_.end(), row,
                                     [this](int a, int b) { return before(a, b); });
    return int(at - view_.begin());
}

// The place of a row among the rows shown; -1 when it is not shown.
int DataSet::placeOf(int row) const
{
    // A linear search, as view_ holds row numbers in display order.
    const auto it = std::find(view_.begin(), view_.end(), row);
    return it == view_.end() ? -1 : int(it - view_.begin());
}

// After a row's values changed: it leaves the rows shown when it no longer belongs there,
// and moves to its place in the order; the current row follows it while it is shown.
void DataSet::replace(int row)
{
    const int from = placeOf(row);
    const int size = int(view_.size());
    // The row stays put when it was shown, still shows, and sits no earlier than its left
    // neighbour and no later than its right one.
    const bool inPlace = from >= 0 && shows(row)
                         && (sortField_ < 0
                             || ((from == 0 || !before(row, view_[size_t(from - 1)]))
                                 && (from + 1 == size || !before(view_[size_t(from + 1)], row))));
    if (inPlace) {
        moveTo(from, false, false);
        return;
    }
    if (from >= 0 && shows(row)) {
        // One move, so that whatever the views keep on this row (their cursor, an open
        // editor) goes with it.
        view_.erase(view_.begin() + from);
        // The row is taken out only to find its new place among the others, then put back, so the
        // signals describe one move from 'from' to 'to'.
        const int to = placeFor(row);
        view_.insert(view_.begin() + from, row);
        if (to != from) {
            emit rowsAboutToBeMoved(from, to);
            view_.erase(view_.begin() + from);
            view_.insert(view_.begin() + to, row);
            emit rowsMoved();
        }
        moveTo(to, false, false);
        return;
    }
    if (from >= 0) {
        emit rowsAboutToBeRemoved(from, from);
        view_.erase(view_.begin() + from);
        emit rowsRemoved();
    }
    if (shows(row)) {
        const int to = placeFor(row);
        emit rowsAboutToBeInserted(to, to);
        view_.insert(view_.begin() + to, row);
        emit rowsInserted();
        moveTo(to, false, false);
    } else {
        // A row that left the view hands the current position to whatever now holds its place, or
        // to the last row when it was last; with nothing left, -1 and eof.
        moveTo(std::min(std::max(from, 0), int(view_.size()) - 1), false, view_.empty());
    }
}

// Moving about -----------------------------------------------------------------------

void DataSet::moveTo(int record, bool bof, bool eof)
{
    // A pending edit stays on its row; every move leaves it first.
    if (editing() && (record < 0 || view_[size_t(record)] != editRow_))
        throw DataError(LayerText("The row being edited must be posted or cancelled first"));
    const bool moved = record != current_;
    // current_ is -1 exactly when the view is empty, and bof and eof are both true then.
    current_ = view_.empty() ? -1 : record;
    bof_ = bof || view_.empty();
    eof_ = eof || view_.empty();
    if (moved)
        emit currentChanged(current_);
}

void DataSet::first()
{
    requireActive();
    checkBrowseMode();
    // On an empty view, moveTo gives -1 with both bof and eof set.
    moveTo(0, true, false);
}

void DataSet::last()
{
    requireActive();
    checkBrowseMode();
    moveTo(int(view_.size()) - 1, false, true);
}

void DataSet::next()
{
    requireActive();
    checkBrowseMode();
    // Past the last row next() only sets eof and stays where it is; prior() likewise only sets bof
    // before the first.
    if (current_ + 1 < int(view_.size()))
        moveTo(current_ + 1, false, false);
    else
        eof_ = true;
}

void DataSet::prior()
{
    requireActive();
    checkBrowseMode();
    if (current_ > 0)
        moveTo(current_ - 1, false, false);
    else
        bof_ = true;
}

bool DataSet::eof() const
{
    requireActive();
    return eof_;
}

bool DataSet::bof() const
{
    requireActive();
    return bof_;
}

bool DataSet::isEmpty() const
{
    requireActive();
    return view_.empty();
}

int DataSet::recordCount() const
{
    requireActive();
    return int(view_.size());
}

int DataSet::recNo() const
{
    requireActive();
    // Counting from 1, so 0 when no row is current.
    return current_ + 1;
}

void DataSet::setRecNo(int recNo)
{
    requireActive();
    if (recNo < 1 || recNo > int(view_.size()))
        throw DataError(
            LayerText("Record number %1 is not between 1 and %2").arg(recNo).arg(view_.size()));
    // The row is remembered by its bookmark before checkBrowseMode, since posting can reorder the
    // view.
    const int bookmark = view_[size_t(recNo - 1)];
    // A move onto the row being edited changes nothing and keeps the edit pending.
    if (editing() && bookmark == editRow_)
        return;
    checkBrowseMode();
    // Found again only when the post moved the rows.
    const int place = recNo <= int(view_.size()) && view_[size_t(recNo - 1)] == bookmark
                          ? recNo - 1
                          : placeOf(bookmark);
    if (place >= 0)
        moveTo(place, false, false);
}

int DataSet::bookmarkAt(int record) const
{
    requireActive();
    // A bookmark is the row's number in the store, so it survives sorting, filtering and master
    // moves until the set reads again.
    return record < 0 || record >= int(view_.size()) ? -1 : view_[size_t(record)];
}

bool DataSet::gotoBookmark(int bookmark)
{
    requireActive();
    if (editing() && bookmark == editRow_)
        return true;
    // Posting may move the edited row; the bookmark still finds the row meant.
    checkBrowseMode();
    // A negative bookmark, as bookmarkAt gives outside the view, finds nothing; neither does a row
    // that is now filtered out.
    const int place = bookmark < 0 ? -1 : placeOf(bookmark);
    if (place < 0)
        return false;
    moveTo(place, false, false);
    return true;
}

bool DataSet::locate(const QString& field, const FieldValue& value)
{
    const int f = requireField(field);
    // The wanted value is converted to the field's type before any pending edit is posted.
    const FieldValue key = value.convertedTo(fields_[size_t(f)].type, fields_[size_t(f)].name);
    checkBrowseMode();
    // A number, flag or date is compared with numeric cells only; a text or a null key goes
    // through cellEquals, where a null matches nothing.
    if (!key.isNull() && !key.isText()) {
        // A number, flag or date: the cells are compared with it as a number, read once.
        const double wanted = key.kind() == FieldValue::Kind::DateTime
                                  ? double(key.toDateTimeMs().ms)
                                  : key.toFloat();
        // The search runs in view order, so the first match under the current sort and filter
        // wins.
        for (size_t i = 0; i < view_.size(); ++i) {
            const RowStore::Cell& c = rows_.cell(view_[i], f);
            if (isNumeric(c.kind) && numberOf(c) == wanted) {
                moveTo(int(i), false, false);
                return true;
            }
        }
        return false;
    }
    for (size_t i = 0; i < view_.size(); ++i) {
        if (cellEquals(rows_, view_[i], f, key)) {
            moveTo(int(i), false, false);
            return true;
        }
    }
    return false;
}

// Fields -----------------------------------------------------------------------------

FieldValue DataSet::value(const QString& field) const
{
    return value(requireField(field));
}

FieldValue DataSet::value(int field) const
{
    requireActive();
    // In Edit or Insert the field reads from the edit buffer, so unposted changes show.
    if (state_ == State::Edit || state_ == State::Insert)
        return buffer_[size_t(field)];
    // With no current row the result is a default FieldValue.
    if (current_ < 0)
        return {};
    return rows_.value(view_[size_t(current_)], field);
}

FieldValue DataSet::valueAt(int record, int field) const
{
    requireActive();
    // record is not checked here; it must be a place in the view.
    const int row = view_[size_t(record)];
    if (editing() && row == editRow_)
        return buffer_[size_t(field)];
    return rows_.value(row, field);
}

FieldValue DataSet::storedValue(const QString& field) const
{
    // Unlike value(), this reads the stored row even while an edit is pending.
    const int f = requireField(field);
    if (current_ < 0)
        return {};
    return rows_.value(view_[size_t(current_)], f);
}
