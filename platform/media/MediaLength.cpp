#include "MediaLength.h"

#include "CdaFile.h"
#include "MpegAudioLength.h"
#include "MpegStreamLength.h"

#include <QFileInfo>

qint64 MediaFileLengthMs(const QString& fileName, qint64 streamMs, qint64 bitRate)
{
    // GStreamer only estimates the length of a program stream; its time stamps tell it.
    if (const std::optional<qint64> stamped = MpegProgramStreamFileLengthMs(fileName))
        return *stamped;
    if (streamMs >= 0)
        return streamMs;
    // Without a Xing or VBRI header GStreamer learns an MP3's length only while it plays.
    if (const std::optional<qint64> framed = MpegAudioFileLengthMs(fileName))
        return *framed;
    // (A CD track file only names the track: its size tells nothing.)
    const QFileInfo file(fileName);
    if (bitRate > 0 && file.isFile() && !IsCdaFileName(fileName))
        return file.size() * 8000 / bitRate;
    return 0;
}
