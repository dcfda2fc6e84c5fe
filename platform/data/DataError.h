#pragma once
// The error that the data-set layer raises: a refused statement, row or filter, or a
// database that cannot be opened. The message is the engine's own where it has one; the cause
// tells apart the failures that a caller names to the operator in words of its own.
#include <QString>
#include <stdexcept>

class DataError : public std::runtime_error {
public:
    enum class Cause {
        Other,
        DiskFull,     // the file could not grow: the disk or the file's size limit is full
        DuplicateKey, // a row's key is already in the table
        Damaged,      // the file is damaged: its pages or records cannot be read as written
    };

    explicit DataError(const QString& message, Cause cause = Cause::Other, QString key = {})
        : std::runtime_error(message.toStdString()), message_(message), cause_(cause),
          key_(std::move(key))
    {
    }
    const QString& message() const { return message_; }
    Cause cause() const { return cause_; }
    // A duplicate key: the key as "table.field" where the engine names it, else empty.
    const QString& key() const { return key_; }

private:
    QString message_;
    Cause cause_;
    QString key_;
};

// The row that a change or a deletion was meant for is no longer in its table as it was read
// (it was deleted, or the table was rebuilt or replaced and no single row holds what was
// read): nothing was written, and an edit of that row cannot be put right, only dropped.
class RowGoneError : public DataError {
public:
    using DataError::DataError;
};
