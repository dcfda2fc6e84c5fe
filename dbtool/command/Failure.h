#pragma once
// How the command ends when it cannot do its work: the message for the standard error stream
// and the exit status, and, where it is known, what kept the work from being done and the
// file at fault, which the maintenance tool tells the operator in its own words.
#include <stdexcept>
#include <string>

namespace dbcompact {

enum ExitStatus {
    ExitDone = 0,
    ExitRefused = 1, // the source is not a sound database of this system
    ExitUsage = 2,   // the command line is not one the command knows
    ExitFailed = 3   // the work could not be done (locked, unreadable, disk full ...)
};

enum class Fault {
    Unknown,
    InUse,      // another program holds a lock on the file
    ReadOnly,   // the file or its folder may not be written (read-only media, permissions)
    NoSpace,    // the disk is full
    Unreadable, // the file cannot be read
    Unwritable  // the file cannot be written for another reason
};

// What the system's error number of a failed call tells; otherwise when it tells nothing.
Fault FaultOfSystemError(int systemError, Fault otherwise);

class Failure;
// Whether a failure to read a database tells that the file is damaged: the engine found it
// so, or failed for no cause on this machine (a lock, the disk, the permissions), as it does
// on a damaged file header ("unsupported file format", "out of memory", ...).
bool TellsOfDamage(const Failure& failure);

class Failure : public std::runtime_error {
public:
    Failure(ExitStatus status, const std::string& message, Fault fault = Fault::Unknown,
            const std::string& file = {})
        : std::runtime_error(message), status_(status), fault_(fault), file_(file)
    {
    }
    ExitStatus status() const { return status_; }
    Fault fault() const { return fault_; }
    // The file at fault; empty when the fault is unknown.
    const std::string& file() const { return file_; }

private:
    ExitStatus status_;
    Fault fault_;
    std::string file_;
};

} // namespace dbcompact
