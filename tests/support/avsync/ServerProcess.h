#pragma once
// Starting the private sound servers of the test world (ClockedSoundCard): each is a process
// of its own with an environment of its own and its messages in a log file.
#include <QByteArray>
#include <QString>
#include <string>
#include <vector>

// Whether a client can connect to the Unix socket at `path` yet.
bool SocketAccepts(const QByteArray& path);

// The environment of this process with `replaced` set (NAME=value each; NAME= empties it).
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& replaced);

// Starts `argv` (argv[0] looked up on PATH) with `environment`, its standard error (and output)
// into the file `log`. Returns its process id, or -1 with `error` set.
int SpawnServer(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                const QByteArray& log, QString& error);

// Waits up to `ms` until the socket at `path` accepts; false with `error` set (the log's text)
// when it does not or the process `pid` ends first.
bool WaitForSocket(int pid, const QByteArray& path, const QByteArray& log, double ms, QString& error);

// Ends the process `pid` that SpawnServer started (also when it is stopped) and reaps it.
void EndServer(int pid);
