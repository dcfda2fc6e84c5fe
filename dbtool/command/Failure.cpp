/*
 * Turns a system error number into a Fault, and tells from a Failure's status and fault whether
 * the database file is damaged.
 */
#include "Failure.h"
#include <cerrno>

namespace dbcompact {

Fault FaultOfSystemError(int systemError, Fault otherwise)
{
    switch (systemError) {
    case EROFS:
    case EACCES:
    case EPERM:
        return Fault::ReadOnly;
    case ENOSPC:
    case EDQUOT:
        return Fault::NoSpace;
    default:
        return otherwise;
    }
}

bool TellsOfDamage(const Failure& failure)
{
    // A failure with no known cause on this machine counts as damage, like an explicit refusal.
    return failure.status() == ExitRefused || failure.fault() == Fault::Unknown;
}

} // namespace dbcompact
