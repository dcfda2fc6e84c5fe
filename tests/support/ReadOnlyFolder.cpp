#include "ReadOnlyFolder.h"

#include <QFile>
#include <sched.h>
#include <sys/mount.h>

namespace {

// The test's own mount namespace, made once: mounts made in it are seen by nobody else.
bool ownMountNamespace()
{
    static const bool made = ::unshare(CLONE_NEWNS) == 0
                             && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return made;
}

} // namespace

ReadOnlyFolder::ReadOnlyFolder(const QString& folder) : folder_(QFile::encodeName(folder))
{
    if (!ownMountNamespace()
        || ::mount(folder_.constData(), folder_.constData(), nullptr, MS_BIND, nullptr) != 0)
        return;
    if (::mount(nullptr, folder_.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr)
        != 0) {
        ::umount2(folder_.constData(), MNT_DETACH);
        return;
    }
    mounted_ = true;
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    if (mounted_)
        ::umount2(folder_.constData(), MNT_DETACH);
}
