#pragma once
// Copies of play-list databases that another program may hold open. The bytes of such a file
// are not the database: committed rows may still sit in its write-ahead log. So every copy is
// read through SQLite's online backup, which sees exactly what a reader sees at that moment,
// and a database that may be in use is written through SQLite too, which takes its locks;
// nothing is ever renamed over a file that has a log beside it. A source that may not be
// written where it lies (read-only media, a folder the user may only read) is read.
#include <QString>

// Writes the database source, as it stands, to target. A target that is a database or has a
// log beside it is written through SQLite in one transaction; any other target is written
// under a temporary name beside it and renamed over it when complete. Raises a DataError
// naming the file when it cannot; the target is then as it was.
void CopyDatabase(const QString& source, const QString& target);

// Writes a copy kept apart from the programs (a back-up) as CopyDatabase does, as a
// self-contained file: with a rollback journal, made only while it is written, so that it
// opens anywhere, also on read-only media and in a folder the reader may not write.
void ArchiveDatabase(const QString& source, const QString& target);

// Whether another program may hold file open as a database: it is one (by its first bytes),
// or a write-ahead log lies beside it. Such a file is written only through SQLite; a rename
// over it would leave the holder writing into the old file and its log applied to the new.
bool DatabaseMayBeInUse(const QString& file);
