/*
 * Reads the process's thread count, open descriptors and resident memory from /proc/self. The
 * descriptor count comes from listing the fd directory, and the other values come from scanning
 * the status text line by line.
 */
#include "ProcessUsage.h"

#include <QDir>
#include <QFile>

namespace {

long StatusValue(const QByteArray& status, const QByteArray& field)
{
    for (const QByteArray& line : status.split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').first().toLong();
    return -1;
}

} // namespace

ProcessUsage CurrentUsage()
{
    ProcessUsage usage;
    // System: a descriptor of a pipe or a socket is a link to nothing on disk.
    usage.fds = QDir(QStringLiteral("/proc/self/fd"))
                    .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                    .size();
    QFile file(QStringLiteral("/proc/self/status"));
    // When status cannot be read, threads and memory stay at their default of 0, which differs
    // from the -1 given for a missing field.
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray status = file.readAll();
        usage.threads = StatusValue(status, "Threads:");
        usage.rssKb = StatusValue(status, "VmRSS:");
        usage.peakRssKb = StatusValue(status, "VmHWM:");
    }
    return usage;
}
