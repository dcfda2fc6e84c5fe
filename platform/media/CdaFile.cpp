#include "CdaFile.h"

#include <QtEndian>

namespace {

quint32 ReadU32(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

} // namespace

// Layout: "RIFF", the size of the rest, "CDDA", then chunks of a four-letter tag, a 32-bit
// size and the data. The "fmt " chunk starts with a 16-bit version and the 16-bit track
// number; the disc serial and the track's place on the disc follow and are not needed.
std::optional<int> CdaTrackNumber(const QByteArray& contents)
{
    if (contents.size() < 12 || !contents.startsWith("RIFF") || contents.mid(8, 4) != "CDDA")
        return std::nullopt;
    qsizetype at = 12;
    while (at + 8 <= contents.size()) {
        const QByteArray tag = contents.mid(at, 4);
        const quint32 size = ReadU32(contents, at + 4);
        const qsizetype data = at + 8;
        if (tag == "fmt ") {
            if (size < 4 || data + 4 > contents.size())
                return std::nullopt;
            const int track = qFromLittleEndian<quint16>(contents.constData() + data + 2);
            if (track == 0)
                return std::nullopt;
            return track;
        }
        if (size > quint32(contents.size() - data))
            return std::nullopt;
        at = data + size + (size & 1); // chunks are padded to an even length
    }
    return std::nullopt;
}

bool IsCdaFileName(const QString& fileName)
{
    return fileName.endsWith(QLatin1String(".cda"), Qt::CaseInsensitive);
}
