/*
 * Clears away the temporary files of earlier repairs beside a source database, with their
 * journals, while sparing the one a running repair holds. A repair holds its temporary through
 * HeldTemporary with a shared flock. Cleanup takes an exclusive non-blocking flock, so a held file
 * makes the lock fail and is kept. sameFile compares device and inode, so the file locked is the
 * one the path still names, and a file swapped in between the open and the lock is neither removed
 * nor held.
 */
#include "RepairLeftovers.h"
#include <cctype>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dbcompact {

namespace {

const std::string kJournal = "-journal";

bool startsWith(const std::string& text, size_t at, const std::string& part)
{
    return text.compare(at, part.size(), part) == 0;
}

// Whether name is that of a repair's temporary file for a copy of the database named
// stem + extension: "." stem ".recovered" ["-" digits] extension "." and six letters or
// digits (the characters that make a temporary name unique).
bool temporaryName(const std::string& name, const std::string& stem, const std::string& extension)
{
    // For "play.mdb": ".play.recovered.mdb.Ab12Cd" and ".play.recovered-2.mdb.Ab12Cd" match.
    // ".play.recovered-.mdb.Ab12Cd" does not, because the dash needs at least one digit.
    const std::string prefix = "." + stem + ".recovered";
    if (!startsWith(name, 0, prefix))
        return false;
    size_t at = prefix.size();
    if (startsWith(name, at, "-")) {
        const size_t digits = ++at;
        while (at < name.size() && std::isdigit(static_cast<unsigned char>(name[at])))
            ++at;
        if (at == digits)
            return false;
    }
    if (!startsWith(name, at, extension + "."))
        return false;
    at += extension.size() + 1;
    // Exactly six characters must follow the extension's dot, no more and no fewer.
    if (name.size() != at + 6)
        return false;
    for (; at < name.size(); ++at)
        if (!std::isalnum(static_cast<unsigned char>(name[at])))
            return false;
    return true;
}

bool sameFile(int fd, const std::string& path)
{
    struct stat opened, named;
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0
        && S_ISREG(opened.st_mode) && opened.st_dev == named.st_dev
        && opened.st_ino == named.st_ino;
}

// Removes a temporary file and its journal unless a running repair holds it.
void removeUnheld(const std::string& path)
{
    // O_NOFOLLOW keeps a symlink from being followed. O_NONBLOCK keeps the open from waiting on a
    // FIFO, which sameFile then rejects as not a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && sameFile(fd, path)) {
        ::unlink((path + kJournal).c_str());
        ::unlink(path.c_str());
    }
    ::close(fd);
}

} // namespace

void RemoveRepairLeftovers(const std::string& source)
{
    namespace fs = std::filesystem;
    const fs::path path(source);
    const std::string stem = path.stem().string(), extension = path.extension().string();
    // A bare file name has an empty parent, so the current folder is searched.
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::error_code ec;
    // On any error while listing, the loop simply ends and nothing more is removed.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (temporaryName(name, stem, extension)) {
            removeUnheld(it->path().string());
        } else if (name.size() > kJournal.size()
                   && name.compare(name.size() - kJournal.size(), kJournal.size(), kJournal) == 0
                   && temporaryName(name.substr(0, name.size() - kJournal.size()), stem,
                                    extension)) {
            // A journal whose temporary file is gone belongs to no repair.
            const fs::path main = folder / name.substr(0, name.size() - kJournal.size());
            std::error_code missing;
            // symlink_status counts even a dangling link as present. Only a regular journal with
            // no main temporary file is removed.
            if (!fs::exists(fs::symlink_status(main, missing)) && it->is_regular_file(missing))
                ::unlink(it->path().c_str());
        }
    }
}

HeldTemporary::HeldTemporary(const std::string& path)
{
    // LOCK_SH without LOCK_NB waits while a cleanup holds the exclusive lock. The cleanup may have
    // unlinked the path meanwhile, which sameFile detects, and then fd_ is left at -1.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ >= 0 && (::flock(fd_, LOCK_SH) != 0 || !sameFile(fd_, path))) {
        ::close(fd_);
        fd_ = -1;
    }
}

HeldTemporary::~HeldTemporary()
{
    // Closing the descriptor also releases the shared lock, so cleanup can then remove the file.
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace dbcompact
