#pragma once
// The stream sockets of this process that are connected to a server's port. A database
// driver keeps its socket to itself; when the server stops answering, shutting the socket
// down makes the driver's waiting call return with a failure.
#include <sys/types.h>
#include <vector>

struct ServerSocket {
    int fd = -1;
    ino_t inode = 0; // tells the socket from a later one that reuses the number
    bool operator==(const ServerSocket& other) const
    {
        return fd == other.fd && inode == other.inode;
    }
};

// The connected TCP sockets of this process whose peer port is port.
std::vector<ServerSocket> SocketsToPort(int port);

// Those of sockets that are not among earlier.
std::vector<ServerSocket> NewSockets(const std::vector<ServerSocket>& sockets,
                                     const std::vector<ServerSocket>& earlier);

// Shuts each socket down for reading and writing, when its number still names that socket.
// The descriptors stay open; their owner closes them.
void ShutDownSockets(const std::vector<ServerSocket>& sockets);
