#include "TargetFile.h"
#include "Failure.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace dbcompact {

namespace {

std::string folderOf(const std::string& path)
{
    std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

std::string systemError(const std::string& what)
{
    return what + ": " + std::strerror(errno);
}

void syncPath(const std::string& path, int flags)
{
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0)
        throw Failure(ExitFailed, systemError(path + ": cannot open to flush"));
    int rc = ::fsync(fd);
    int savedErrno = errno;
    ::close(fd);
    errno = savedErrno;
    if (rc != 0)
        throw Failure(ExitFailed, systemError(path + ": cannot flush to disk"));
}

}

TargetFile::TargetFile(const std::string& target) : target_(target)
{
    std::string name = std::filesystem::path(target).filename().string();
    std::string pattern = folderOf(target) + "/." + name + ".XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    int fd = ::mkstemp(buffer.data());
    if (fd < 0)
        throw Failure(ExitFailed, systemError(target + ": cannot create a file beside it"));
    // mkstemp makes the file private; give it the permissions of any new file of the user.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    ::close(fd);
    temporary_ = buffer.data();
}

TargetFile::~TargetFile()
{
    if (!committed_)
        ::unlink(temporary_.c_str());
}

void TargetFile::commit()
{
    syncPath(temporary_, O_RDONLY);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        throw Failure(ExitFailed, systemError(target_ + ": cannot replace"));
    committed_ = true;
    syncPath(folderOf(target_), O_RDONLY | O_DIRECTORY);
}

}
