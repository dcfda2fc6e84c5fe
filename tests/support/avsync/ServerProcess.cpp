/*
 * Helpers that start a sound server as a child process, poll its Unix socket until it listens, and
 * end it. SpawnServer builds the C arrays from strings (the environment usually comes from
 * EnvironmentWith) and sends the child's output to a log. WaitForSocket returns that log's text
 * when the server fails to come up, and EndServer reaps the child whose pid SpawnServer returned.
 */
#include "ServerProcess.h"

#include "MonotonicMs.h"

#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

bool SocketAccepts(const QByteArray& path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return ok;
}

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& replaced)
{
    std::vector<std::string> result;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        bool keep = true;
        // Matches the name together with its '=', so replacing PATH=... drops PATH but not
        // PATHEXT; the replacements are appended after the entries kept.
        for (const std::string& r : replaced)
            keep = keep && entry.compare(0, r.find('=') + 1, r, 0, r.find('=') + 1) != 0;
        if (keep)
            result.push_back(entry);
    }
    result.insert(result.end(), replaced.begin(), replaced.end());
    return result;
}

int SpawnServer(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                const QByteArray& log, QString& error)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child opens the log as its standard error and then copies that onto standard output, so
    // both land in one truncated file.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself rather than setting errno.
    if (spawned != 0) {
        error = QStringLiteral("%1: %2").arg(QString::fromStdString(argv[0]),
                                             QString::fromLocal8Bit(std::strerror(spawned)));
        return -1;
    }
    return pid;
}

bool WaitForSocket(int pid, const QByteArray& path, const QByteArray& log, double ms, QString& error)
{
    const double until = MonotonicMs() + ms;
    while (!SocketAccepts(path)) {
        // A child that has exited is reaped by this waitpid, which also ends the wait at once
        // instead of at the deadline; otherwise the socket is tried again every 10 ms.
        if (MonotonicMs() > until || waitpid(pid, nullptr, WNOHANG) == pid) {
            QFile file(QString::fromLocal8Bit(log));
            file.open(QIODevice::ReadOnly);
            error = QStringLiteral("the sound server did not start: ") + QString::fromLocal8Bit(file.readAll());
            return false;
        }
        usleep(10000);
    }
    return true;
}

void EndServer(int pid)
{
    if (pid <= 0)
        return; // kill(-1) would end every process there is
    // SIGCONT comes first so that a stopped process can act on SIGTERM; waitpid then blocks until
    // it exits.
    kill(pid, SIGCONT);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}
