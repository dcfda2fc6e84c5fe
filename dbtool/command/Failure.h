#pragma once
// How the command ends when it cannot do its work: the message for the standard error stream
// and the exit status.
#include <stdexcept>
#include <string>

namespace dbcompact {

enum ExitStatus {
    ExitDone = 0,
    ExitRefused = 1, // the source is not a sound database of this system
    ExitUsage = 2,   // the command line is not one the command knows
    ExitFailed = 3   // the work could not be done (locked, unreadable, disk full ...)
};

class Failure : public std::runtime_error {
public:
    Failure(ExitStatus status, const std::string& message)
        : std::runtime_error(message), status_(status)
    {
    }
    ExitStatus status() const { return status_; }

private:
    ExitStatus status_;
};

} // namespace dbcompact
