#pragma once
// What a file is, told from its first bytes, before any engine is let near it.
#include <string>

namespace dbcompact {

enum class FileFormat {
    Missing, // no such file, or not a regular file
    Empty,   // a file of no bytes
    Sqlite,  // an SQLite database (the format of play.mdb in this system)
    Jet,     // an Access database of the Jet or ACE engine
    Other
};

FileFormat DetectFileFormat(const std::string& path);

// Throws a Failure with a message naming the file unless it is an SQLite database.
void RequireSqliteFile(const std::string& path);

} // namespace dbcompact
