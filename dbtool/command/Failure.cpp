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

} // namespace dbcompact
