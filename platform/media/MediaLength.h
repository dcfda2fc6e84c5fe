#pragma once
// The length a media player reports for a file: the best of what GStreamer says once the file
// is opened and what the file itself tells.
#include <QString>

// streamMs is GStreamer's length of the opened stream in ms (from its first frame), or -1
// when it knows none yet; bitRate the stream's bit rate in bits a second, or 0. An MPEG
// program stream's length comes from its time stamps and an MPEG audio file's from its
// frames when GStreamer knows none; failing both, the file's size at the bit rate. 0 when
// nothing tells.
qint64 MediaFileLengthMs(const QString& fileName, qint64 streamMs, qint64 bitRate);
