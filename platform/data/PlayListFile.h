#pragma once
// Telling a play-list database of this system from any other file before it takes the place
// of one: its first bytes, then the mark that the schema sets, read without writing anything.
#include <QString>
#include <optional>

enum class PlayListFileKind {
    PlayList, // an SQLite database marked as a play-list database of this system
    Other,    // no SQLite database at all, or one of another application
    Unknown   // a file that cannot be read, or a database whose mark cannot be (locked)
};

PlayListFileKind PlayListFileKindOf(const QString& file);

// Whether the file begins as every SQLite database does; nothing when it cannot be read (no
// such file, no permission). A file of another kind (a folder, a pipe) is none, and is never
// read: a pipe would hold the reader up.
std::optional<bool> HasSqliteHeader(const QString& file);
