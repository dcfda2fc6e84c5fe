#include "AtomicSave.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file a chain of symbolic links at path ends in; path itself when it is no link.
QString LinkedFile(const QString& path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

} // namespace

mode_t NewFilePermissions()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

AtomicSave::AtomicSave(const QString& target, int permissions, Link link)
    : target_(QFileInfo(link == Link::Follow ? LinkedFile(target) : target).absoluteFilePath())
{
    const QFileInfo info(target_);
    QByteArray pattern = QFile::encodeName(info.absolutePath() + QLatin1String("/.")
                                           + info.fileName() + QLatin1String(".XXXXXX"));
    mode_t mode = permissions == KeepPermissions ? NewFilePermissions() : mode_t(permissions);
    struct stat old;
    if (permissions == KeepPermissions && ::stat(QFile::encodeName(target_).constData(), &old) == 0)
        mode = old.st_mode & 07777;

    // mkostemp makes the file readable by the owner only; it gets its permissions before
    // anything is written into it.
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) {
        fail(Step::Create);
        return;
    }
    temporary_ = QFile::decodeName(pattern);
    if (::fchmod(fd_, mode) != 0) {
        fail(Step::Create);
        ::close(fd_);
        fd_ = -1;
        ::unlink(pattern.constData());
        temporary_.clear();
    }
}

AtomicSave::~AtomicSave()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!committed_ && !temporary_.isEmpty())
        ::unlink(QFile::encodeName(temporary_).constData());
}

bool AtomicSave::fail(Step step)
{
    // A save that could not even start keeps the reason it could not.
    if (fd_ < 0 && !committed_ && failedStep_ == Step::Create)
        return false;
    failedStep_ = step;
    errno_ = errno;
    return false;
}

QString AtomicSave::errorString() const
{
    return QString::fromLocal8Bit(std::strerror(errno_));
}

bool AtomicSave::write(const QByteArray& bytes)
{
    if (fd_ < 0 || committed_)
        return fail(Step::Write);
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd_, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return fail(Step::Write);
        }
        done += n;
    }
    return true;
}

bool AtomicSave::commit()
{
    if (fd_ < 0 || committed_)
        return fail(Step::Write);
    // The file's data, written here or by another library through its path, reaches the disk
    // before the new name does.
    if (::fsync(fd_) != 0)
        return fail(Step::Flush);
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0)
        return fail(Step::Flush);
    if (::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(target_).constData())
        != 0)
        return fail(Step::Replace);
    committed_ = true;
    flushFolder();
    return true;
}

// The rename itself reaches the disk with the folder.
void AtomicSave::flushFolder()
{
    const QByteArray folder = QFile::encodeName(QFileInfo(target_).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        fail(Step::OpenFolder);
        return;
    }
    if (::fsync(fd) != 0)
        fail(Step::FlushFolder);
    ::close(fd);
}

bool SaveFileAtomically(const QString& path, const QByteArray& bytes, int permissions,
                        QString* error, AtomicSave::Link link)
{
    AtomicSave save(path, permissions, link);
    if (save.isOpen() && save.write(bytes) && save.commit())
        return true;
    if (error)
        *error = save.errorString();
    return false;
}
