#pragma once
// A data set: the rows of a query or of a whole table, read into memory once when opened,
// with a current row, a sort, a filter and a master link applied in memory. Edits,
// insertions and deletions are written to the engine one row at a time, at once; an
// appended row is one INSERT.
//
// Moving to another row posts a pending edit (or cancels one that changed nothing). An edit
// belongs to its row: it never moves to another row, and a re-sort or a change of the rows
// shown first leaves it the same way. Record numbers count from 1 in the current order and
// filter; a bookmark names a row whatever the order, filter or pending posts. A set that is
// not open raises a DataError for every operation but open.
#include "DataEngine.h"
#include "FilterExpression.h"

#include <QObject>
#include <QPointer>
#include <optional>
#include <vector>

class DataConnection;

class DataSet : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit DataSet(QObject* parent = nullptr);
    ~DataSet() override;

    // What the set shows. A query is run as the programs write it; a table is read whole,
    // in stored order.
    void setConnection(DataConnection* connection);
    DataConnection* connection() const { return connection_; }
    void setCommandText(const QString& sql);
    QString commandText() const { return commandText_; }
    void setTableName(const QString& table);
    QString tableName() const { return tableName_; }

    // Sort: "" (the order read), a field name, or a field name and " ASC" or " DESC".
    // Raises a DataError naming the sort when it names no field.
    void setSort(const QString& sort);
    QString sort() const { return sort_; }
    // Filter text and whether it is in force. A text that cannot be used raises a DataError
    // that names it, when it is put in force (set while filtering is on, or filtering
    // turned on), and the set keeps showing what it showed.
    void setFilter(const QString& text);
    QString filter() const { return filterText_; }
    void setFiltered(bool on);
    bool filtered() const { return filtered_; }
    // Shows only the rows whose detail field equals the master field of the master's
    // current row; follows the master as it moves. A null master clears the link.
    void setMasterSource(DataSet* master, const QString& masterField, const QString& detailField);

    // Connects the connection when needed. An open set without a pending edit reads its rows
    // again when the source changed since it read them, other than by its own writes.
    void open();
    void close(); // a pending edit or insertion is dropped
    bool active() const { return state_ != State::Inactive; }
    State state() const { return state_; }

    // Moving about.
    void first();
    void next();  // on the last row: stays there, and eof() turns true
    void prior(); // on the first row: stays there, and bof() turns true
    void last();
    bool eof() const;
    bool bof() const;
    bool isEmpty() const;
    int recordCount() const;
    int recNo() const; // 1-based; 0 when empty
    // Moves to the row shown at that number now; a pending edit of another row is left
    // first, even when its post moves it. Raises a DataError outside 1 .. recordCount().
    void setRecNo(int recNo);
    // The bookmark of the row shown at a 0-based place; -1 outside the rows shown.
    int bookmarkAt(int record) const;
    // Moves to the bookmarked row, after leaving a pending edit of another row. False, and
    // the set stays where the post left it, when the row is not shown.
    bool gotoBookmark(int bookmark);
    // Moves to the first row (in the current order and filter) whose field equals the value
    // exactly; false, and the row stays, when none does.
    bool locate(const QString& field, const FieldValue& value);

    // Fields.
    const std::vector<FieldInfo>& fields() const { return fields_; }
    int fieldIndex(const QString& name) const;    // -1 when none; names without regard to case
    FieldValue value(const QString& field) const; // the current row; null when there is none
    FieldValue value(int field) const;
    // Sets a field of the row being edited or inserted, converted to the field's type.
    void setValue(const QString& field, const FieldValue& value);
    void setValue(int field, const FieldValue& value);
    // Any row shown, by its 0-based place (the row being edited shows its pending values).
    FieldValue valueAt(int record, int field) const;
    // A field of the current row as stored, without the pending values of an edit.
    FieldValue storedValue(const QString& field) const;
    int current() const { return current_; } // 0-based place of the current row, -1 none

    // Editing.
    void edit();
    // A new row at the end of the rows shown, where it is also stored; a detail set fills
    // its detail field from the master.
    void insert();
    // Stores the pending row. When the engine refuses it, raises a DataError and the row
    // stays in edit or insert state with its values; but when the row edited is no longer
    // in its table as it was read, the edit is cancelled before the error is raised.
    void post();
    void cancel();
    // Deletes the current row; when it is no longer in its table as it was read, nothing is
    // deleted and a DataError is raised.
    void deleteRecord();
    // Stores a new row from values in field order (fields past the list stay unassigned)
    // as one INSERT and makes it current. A refused row stores nothing and raises.
    void appendRecord(const std::vector<FieldValue>& values);
    bool modified() const;

signals:
    void aboutToReset();
    void reset(); // every row may have changed
    void rowsAboutToBeInserted(int first, int last);
    void rowsInserted();
    void rowsAboutToBeRemoved(int first, int last);
    void rowsRemoved();
    void rowsAboutToBeMoved(int from, int to); // one row; to is its place after the move
    void rowsMoved();
    void rowChanged(int record); // values of one row changed
    void currentChanged(int record);
    void stateChanged();
    void afterPost();

private:
    friend class DataConnection;

    void requireActive() const;
    void requireWritable() const;
    int requireField(const QString& name) const;
    bool editing() const { return state_ == State::Edit || state_ == State::Insert; }
    void checkBrowseMode();
    int placeOf(int row) const;
    void setState(State s);
    void moveTo(int record, bool bof, bool eof);

    // The rows shown.
    bool shows(int row) const;
    bool masterMatches(int row) const;
    void rebuildView();
    void sortView();
    bool before(int rowA, int rowB) const;
    int placeFor(int row) const;
    void replace(int row);
    void masterMoved();
    void noteOwnWrite() { ++ownWrites_; }
    bool readIsCurrent();
    // A row as it was read, for the engine to find it again.
    ReadRow readRow(int row);

    DataConnection* connection_ = nullptr;
    QString commandText_;
    QString tableName_;
    QString writeTable_;

    QString sort_;
    int sortField_ = -1;
    bool sortDescending_ = false;
    QString filterText_;
    bool filtered_ = false;
    std::optional<FilterExpression> filter_;
    QPointer<DataSet> master_;
    QString masterField_;
    QString detailField_;
    QMetaObject::Connection masterLinks_[3];

    State state_ = State::Inactive;
    std::vector<FieldInfo> fields_;
    QStringList fieldNames_; // the names of fields_, in order, for the engine's writes
    RowStore rows_;
    bool hasKeys_ = false;
    std::vector<bool> removed_;
    std::vector<int> view_;
    int current_ = -1;
    bool bof_ = true;
    bool eof_ = true;

    // The connection's change count when the rows were read, and the writes made since.
    quint64 readCount_ = 0;
    quint64 ownWrites_ = 0;
    // The source's rebuild count when the rows were read.
    quint64 readRebuilds_ = 0;

    std::vector<FieldValue> buffer_;
    std::vector<bool> changed_;
    int editRow_ = -1; // the row whose values buffer_ holds, while editing
    int insertedRow_ = -1;
    int currentBeforeInsert_ = -1;
};
