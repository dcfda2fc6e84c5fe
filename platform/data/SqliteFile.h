#pragma once
// Opening an existing SQLite file wherever it lies. A play-list file is kept in write-ahead-log
// mode, and such a file is read through an index in shared memory beside it (its "-shm"
// file), which cannot be made on read-only media nor in a folder the user may only read.
// There the file is opened read-only; and when no log is left beside it either, no program
// has it open for writing, and the file is read as it stands on disk, without locks.
#include "DataError.h"

#include <QString>

struct sqlite3;

enum class SqliteAccess {
    ReadWrite, // read and written under SQLite's locks
    ReadOnly,  // read under SQLite's locks; nothing can be written
    AsStored,  // read as it stands on disk, without locks: a reader must watch for a writer
};

enum class SqliteUse {
    ReadWrite, // for writing where the file and its folder allow it, read-only otherwise
    ReadOnly,  // never written: the file stays exactly as it is
};

struct SqliteFile {
    sqlite3* db = nullptr;
    SqliteAccess access = SqliteAccess::ReadWrite;
};

// What OpenSqliteFile raises: beside the message, the engine's result code and the system's
// error number behind it (0 when there is none), for callers that tell causes apart.
class SqliteFileError : public DataError {
public:
    SqliteFileError(const QString& message, int code, int systemError)
        : DataError(message), code_(code), systemError_(systemError)
    {
    }
    int code() const { return code_; }
    int systemError() const { return systemError_; }

private:
    int code_;
    int systemError_;
};

// Opens file (never creating it) with the given extra open flags and the busy timeout, and
// reads its first page where that depends on how it was opened. Raises a DataError that names
// the file and the cause when it cannot be opened: a lock held by another program, a log
// left beside it where its folder cannot be written, or the system's reason. A file that
// opens but is no database or is damaged is returned: the caller's first read tells.
SqliteFile OpenSqliteFile(const QString& file, SqliteUse use, int extraFlags, int busyTimeoutMs);

// Whether a program may be writing file now or have left changes beside it: its
// write-ahead log or rollback journal is there.
bool SqliteSideFilesPresent(const QString& file);
