/*
 * Finds sockets by listing this process's descriptors under /proc/self/fd and keeping those whose
 * peer port matches, recording each with its inode. A caller can list the sockets before and after
 * a connect, keep the NewSockets difference, and later pass that to ShutDownSockets, which checks
 * the inode again before shutting a socket down.
 */
#include "ServerSockets.h"

#include <QDir>

#include <algorithm>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

namespace {

int PeerPort(int fd)
{
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0)
        return -1;
    if (peer.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(peer).sin_port);
    if (peer.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(peer).sin6_port);
    // A socket of another family, such as a Unix domain socket, has no port; -1 matches no port
    // asked for.
    return -1;
}

} // namespace

std::vector<ServerSocket> SocketsToPort(int port)
{
    std::vector<ServerSocket> found;
    const QStringList descriptors =
        QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System);
    for (const QString& name : descriptors) {
        bool ok = false;
        const int fd = name.toInt(&ok);
        struct stat info { };
        // Names that are not numbers are skipped, as is a descriptor that fails fstat.
        if (!ok || fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode))
            continue;
        if (PeerPort(fd) == port)
            found.push_back({fd, info.st_ino});
    }
    return found;
}

std::vector<ServerSocket> NewSockets(const std::vector<ServerSocket>& sockets,
                                     const std::vector<ServerSocket>& earlier)
{
    std::vector<ServerSocket> added;
    for (const ServerSocket& s : sockets)
        if (std::find(earlier.begin(), earlier.end(), s) == earlier.end())
            added.push_back(s);
    return added;
}

void ShutDownSockets(const std::vector<ServerSocket>& sockets)
{
    for (const ServerSocket& s : sockets) {
        struct stat info { };
        // When the number was closed and reused by another socket, the inode differs and that
        // socket is left alone.
        if (fstat(s.fd, &info) == 0 && S_ISSOCK(info.st_mode) && info.st_ino == s.inode)
            shutdown(s.fd, SHUT_RDWR);
    }
}
