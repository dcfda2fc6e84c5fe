#pragma once
// The error that the data-set layer raises: a refused statement, row or filter, or a
// database that cannot be opened. The message is the engine's own where it has one.
#include <QString>
#include <stdexcept>

class DataError : public std::runtime_error {
public:
    explicit DataError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message)
    {
    }
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The row that a change or a deletion was meant for is no longer in its table as it was read
// (it was deleted, or the table was rebuilt or replaced and no single row holds what was
// read): nothing was written, and an edit of that row cannot be put right, only dropped.
class RowGoneError : public DataError {
public:
    using DataError::DataError;
};
