#pragma once
// Opening a file that someone else named (a setting, a picture, a language file) for reading
// without waiting on it. A named pipe, a device or a socket at that name could hold the reader
// up for ever (a pipe that nobody writes into never even finishes opening), so only a regular
// file is opened: anything else is refused at once.
#include <QString>

class QFile;

// A descriptor open for reading (close-on-exec; its reads wait for the data as usual) when the
// name is that of a regular file; -1 otherwise, with errno set: ENOENT or ENOTDIR when there is
// no such file, EISDIR for a folder, ENODEV for any other kind of file, or the open's error.
int OpenRegularFileForReading(const QString& fileName);

// The same into `file`, which owns the descriptor from then on. False when the name is not that
// of a regular file or it cannot be opened; `error` then says why.
bool OpenRegularFile(QFile& file, const QString& fileName, QString* error = nullptr);
