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
