/*
 * Tells a file's kind from its first 32 bytes, with no database engine involved. It tells SQLite,
 * Jet or ACE, empty, missing or other apart. RequireSqliteFile turns every kind but SQLite into a
 * Failure with a message naming the file.
 */
#include "FileFormat.h"
#include "Failure.h"
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace dbcompact {

FileFormat DetectFileFormat(const std::string& path)
{
    std::error_code ec;
    // The error_code overload makes a path that cannot be examined read as Missing instead of
    // throwing. A folder is Missing too.
    if (!std::filesystem::is_regular_file(path, ec))
        return FileFormat::Missing;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return FileFormat::Missing;
    std::array<char, 32> head{};
    in.read(head.data(), head.size());
    // A short file is judged only on the bytes it has: a 10-byte file matches no signature and is
    // Other.
    std::streamsize got = in.gcount();
    if (got == 0)
        return FileFormat::Empty;
    // The literal's explicit \0 is the 16th byte compared, matching the NUL that ends the SQLite
    // header string.
    if (got >= 16 && std::memcmp(head.data(), "SQLite format 3\0", 16) == 0)
        return FileFormat::Sqlite;
    // Jet and ACE files carry their engine's name from the fifth byte on.
    if (got >= 19
        && (std::memcmp(head.data() + 4, "Standard Jet DB", 15) == 0
            || std::memcmp(head.data() + 4, "Standard ACE DB", 15) == 0))
        return FileFormat::Jet;
    return FileFormat::Other;
}

void RequireSqliteFile(const std::string& path)
{
    // A missing file means the work could not be done (ExitFailed). Every wrong content is refused
    // (ExitRefused).
    switch (DetectFileFormat(path)) {
    case FileFormat::Sqlite:
        return;
    case FileFormat::Missing:
        throw Failure(ExitFailed, path + ": no such file");
    case FileFormat::Empty:
        throw Failure(ExitRefused, path + ": the file is empty, not a play-list database");
    case FileFormat::Jet:
        throw Failure(ExitRefused, path
                                       + ": this is an Access (Jet) database; only play-list "
                                         "databases of this system (SQLite files) are handled");
    case FileFormat::Other:
        break;
    }
    throw Failure(ExitRefused, path
                                   + ": not a database (not an SQLite file); only play-list "
                                     "databases of this system are handled");
}

} // namespace dbcompact
