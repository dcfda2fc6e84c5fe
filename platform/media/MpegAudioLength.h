#pragma once
// The length of an MPEG audio file (.mp3, also layers I and II), counted from its frames.
// Without a Xing or VBRI header GStreamer knows such a file's length only once it has played
// a good part of it; the frame headers tell it at once, also for a variable bit rate.
#include <QByteArray>
#include <QString>
#include <optional>

// The length of the frames in the bytes, in ms: tags before and after the frames are skipped,
// as is a leading Xing, Info or VBRI frame, which holds no sound. Nothing when the bytes do
// not begin, after any ID3v2 tags, with a run of MPEG audio frames. When the frames go on
// past scanLimit bytes, the rest of the bytes are taken to last as long, byte for byte, as
// the frames counted.
std::optional<qint64> MpegAudioLengthMs(const QByteArray& bytes,
                                        qsizetype scanLimit = 64 * 1024 * 1024);

// The same for a file.
std::optional<qint64> MpegAudioFileLengthMs(const QString& fileName);
