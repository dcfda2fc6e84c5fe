#pragma once
// CD track files: the small RIFF "CDDA" files through which the desktop shows each track of
// an audio CD as a file ("Track02.cda"). They hold no sound, only which track they name.
#include <QByteArray>
#include <QString>
#include <optional>

// The track number named by the contents of a CD track file, or nothing when the bytes are
// not such a file (no RIFF "CDDA" header, no "fmt " chunk, or a track number of 0).
std::optional<int> CdaTrackNumber(const QByteArray& contents);

// True when the file name ends in ".cda", in any case.
bool IsCdaFileName(const QString& fileName);
