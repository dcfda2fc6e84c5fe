#pragma once
// The length of an MPEG-1/2 program stream (.mpg, .mpeg, .dat, .vcr), read from the time
// stamps of its packets. GStreamer estimates it from the file size and the mux rate, which
// can be far off; the time stamps at the head and the tail of the file give it exactly.
#include <QByteArray>
#include <QString>
#include <optional>

// True when the bytes begin with an MPEG pack header (after any zero bytes).
bool IsMpegProgramStream(const QByteArray& head);

// From the first frame's start to the last frame's end, in ms: the earliest time stamp at
// the head and the latest end of a stream at the tail, where each stream ends with the
// frames that follow its last time stamp (pictures shown in their order, with the reordering
// delay that the head shows). head and tail may be the same bytes for a small file.
std::optional<qint64> MpegProgramStreamLengthMs(const QByteArray& head, const QByteArray& tail);

// The same for a file, reading up to 512 KB at each end; nothing when the file is not an
// MPEG program stream or holds no time stamps. A file copied from a video CD (RIFF "CDXA",
// raw sectors) counts as the stream it carries.
std::optional<qint64> MpegProgramStreamFileLengthMs(const QString& fileName);
