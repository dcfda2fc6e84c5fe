/*
 * Opens a named file for reading only when it is a regular file, refusing folders, pipes, devices
 * and sockets at once. The file is opened without waiting and its kind is checked on the open
 * descriptor, then blocking reads are restored; OpenRegularFile hands that descriptor to a QFile.
 */
#include "RegularFile.h"

#include "InterfaceLanguage.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int OpenRegularFileForReading(const QString& fileName)
{
    // Without waiting: opening a pipe for reading would wait for a writer.
    const int fd =
        ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info;
    int refused = 0;
    // Checking the descriptor, not the name, tests the very file that was opened.
    if (::fstat(fd, &info) != 0)
        refused = errno;
    else if (S_ISDIR(info.st_mode))
        refused = EISDIR;
    else if (!S_ISREG(info.st_mode))
        refused = ENODEV;
    else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        refused = errno;
    if (refused) {
        ::close(fd);
        // Set after close, which could otherwise overwrite errno.
        errno = refused;
        return -1;
    }
    return fd;
}

bool OpenRegularFile(QFile& file, const QString& fileName, QString* error)
{
    file.setFileName(fileName);
    const int fd = OpenRegularFileForReading(fileName);
    if (fd < 0) {
        if (error)
            *error = errno == ENODEV ? LayerText("not a file")
                                     : QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // From here the QFile closes the descriptor; until it opens, the descriptor is still ours to
    // close.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
