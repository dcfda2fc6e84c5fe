#include "MpegStreamLength.h"

#include "MpegAudioLength.h"

#include <QFile>
#include <QtEndian>
#include <map>

namespace {

constexpr qint64 kClock = 90000;          // time stamps count 90 kHz ticks
constexpr qint64 kWrap = qint64(1) << 33; // and wrap at 33 bits
constexpr qint64 kScanBytes = 512 * 1024;

quint8 At(const QByteArray& b, qsizetype i)
{
    return quint8(b[i]);
}

// A 33-bit time stamp in its 5-byte form, or -1 when the marker bits do not fit.
qint64 TimeStamp(const QByteArray& b, qsizetype i)
{
    if (i + 5 > b.size() || !(At(b, i) & 1) || !(At(b, i + 2) & 1) || !(At(b, i + 4) & 1))
        return -1;
    return (qint64(At(b, i) >> 1) & 7) << 30 | qint64(At(b, i + 1)) << 22
           | qint64(At(b, i + 2) >> 1) << 15 | qint64(At(b, i + 3)) << 7 | At(b, i + 4) >> 1;
}

// One audio or video packet: its stream, its time stamps (-1 for none; the decoding time
// stamp is the presentation time stamp when the packet gives only that) and its payload.
struct Packet {
    int stream;
    qint64 pts;
    qint64 dts;
    qsizetype payload;
    qsizetype end;
};

// The packet whose start code is at i, when it is an audio (0xC0-0xDF) or video (0xE0-0xEF)
// packet with a readable header (MPEG-2 or MPEG-1 syntax).
std::optional<Packet> PacketAt(const QByteArray& b, qsizetype i)
{
    if (i + 9 > b.size())
        return std::nullopt;
    const int stream = At(b, i + 3);
    if (stream < 0xC0 || stream > 0xEF)
        return std::nullopt;
    const qsizetype end = qMin(b.size(), i + 6 + (At(b, i + 4) << 8 | At(b, i + 5)));
    qsizetype h = i + 6;
    if ((At(b, h) & 0xC0) == 0x80) { // MPEG-2
        const bool hasPts = At(b, h + 1) & 0x80;
        const bool hasDts = hasPts && (At(b, h + 1) & 0x40);
        const qsizetype payload = h + 3 + At(b, h + 2);
        const qint64 pts = hasPts ? TimeStamp(b, h + 3) : -1;
        return Packet{stream, pts, hasDts ? TimeStamp(b, h + 8) : pts, payload, end};
    }
    while (h < end && At(b, h) == 0xFF) // MPEG-1 stuffing
        ++h;
    if (h < end && (At(b, h) & 0xC0) == 0x40)
        h += 2; // buffer size
    if (h >= end)
        return std::nullopt;
    const int flags = At(b, h) & 0xF0;
    if (flags == 0x20)
        return Packet{stream, TimeStamp(b, h), TimeStamp(b, h), h + 5, end};
    if (flags == 0x30)
        return Packet{stream, TimeStamp(b, h), TimeStamp(b, h + 5), h + 10, end};
    if (At(b, h) == 0x0F)
        return Packet{stream, -1, -1, h + 1, end};
    return std::nullopt;
}

template <typename Visit>
void ForEachPacket(const QByteArray& b, Visit visit)
{
    for (qsizetype i = b.indexOf(QByteArray("\0\0\1", 3)); i >= 0 && i + 3 < b.size();
         i = b.indexOf(QByteArray("\0\0\1", 3), i + 1)) {
        if (const std::optional<Packet> packet = PacketAt(b, i))
            visit(*packet);
    }
}

// The duration of one video frame, from the frame rate of the first sequence header.
qint64 VideoFrameTicks(const QByteArray& b)
{
    static const double rates[] = {0,  24000.0 / 1001, 24, 25, 30000.0 / 1001, 30,
                                   50, 60000.0 / 1001, 60};
    const qsizetype i = b.indexOf(QByteArray("\0\0\1\xB3", 4));
    if (i < 0 || i + 8 > b.size())
        return 0;
    const int code = At(b, i + 7) & 0x0F;
    return code >= 1 && code <= 8 ? qint64(kClock / rates[code]) : 0;
}

} // namespace

bool IsMpegProgramStream(const QByteArray& head)
{
    qsizetype i = 0;
    while (i < head.size() && head[i] == '\0')
        ++i;
    return i >= 2 && i + 1 < head.size() && head[i - 1] == '\0' && At(head, i) == 1
           && At(head, i + 1) == 0xBA;
}

// How long the first video picture waits after its decoding time before it is shown (the
// reordering of pictures), in ticks.
qint64 VideoReorderTicks(const QByteArray& head)
{
    qint64 delay = -1;
    ForEachPacket(head, [&](const Packet& p) {
        if (delay < 0 && p.stream >= 0xE0 && p.pts >= 0 && p.dts >= 0)
            delay = qMax<qint64>(0, p.pts - p.dts);
    });
    return qMax<qint64>(0, delay);
}

// A packet's stamp belongs to the first frame that begins in it; the frames after it have
// none. Video: pictures are decoded one frame apart and the last one is shown the
// reordering delay after its decoding, for one frame; so the video ends that long after the
// last decoding stamp, counting the pictures that begin after the stamped one. Audio: the
// frames from the stamped one on; where they cannot be read, the bytes after the last stamp
// last as long as their share of the audio's byte rate, measured between the stamps of the
// tail.
std::optional<qint64> MpegProgramStreamLengthMs(const QByteArray& head, const QByteArray& tail)
{
    qint64 first = -1;
    ForEachPacket(head, [&](const Packet& p) {
        if (p.pts >= 0 && (first < 0 || p.pts < first))
            first = p.pts;
    });
    if (first < 0)
        return std::nullopt;
    auto unwrapped = [first](qint64 stamp) { return stamp < first ? stamp + kWrap : stamp; };

    struct Stream {
        qint64 firstPts = -1;
        qint64 lastPts = -1;
        qint64 lastDts = -1;
        qint64 maxPts = -1;
        qint64 bytes = 0;       // payload bytes from the first stamp on
        qint64 bytesAtLast = 0; // of which before the last stamp
        QByteArray sinceLast;   // the payload from the last stamp on
    };
    std::map<int, Stream> streams;
    ForEachPacket(tail, [&](const Packet& p) {
        Stream& s = streams[p.stream];
        if (p.pts >= 0) {
            const qint64 pts = unwrapped(p.pts);
            if (s.firstPts < 0)
                s.firstPts = pts;
            s.lastPts = pts;
            s.lastDts = unwrapped(p.dts);
            s.maxPts = qMax(s.maxPts, pts);
            s.bytesAtLast = s.bytes;
            s.sinceLast.clear();
        }
        if (s.firstPts >= 0) {
            s.bytes += qMax<qsizetype>(0, p.end - p.payload);
            s.sinceLast += tail.mid(p.payload, p.end - p.payload);
        }
    });
    const qint64 videoFrame = VideoFrameTicks(head);
    const qint64 reorder = VideoReorderTicks(head);
    qint64 end = -1;
    for (const auto& [id, s] : streams) {
        if (s.lastPts < 0)
            continue;
        qint64 streamEnd = s.lastPts;
        if (id >= 0xE0) {
            const qint64 pictures = s.sinceLast.count(QByteArray("\0\0\1\0", 4));
            const qint64 later = qMax<qint64>(0, pictures - 1);
            streamEnd = qMax(s.maxPts, s.lastDts + later * videoFrame + reorder) + videoFrame;
        } else if (const std::optional<qint64> frames = MpegAudioLengthMs(s.sinceLast)) {
            streamEnd += *frames * kClock / 1000;
        } else if (s.lastPts > s.firstPts && s.bytesAtLast > 0) {
            streamEnd += (s.bytes - s.bytesAtLast) * (s.lastPts - s.firstPts) / s.bytesAtLast;
        }
        end = qMax(end, streamEnd);
    }
    if (end < first)
        return std::nullopt;
    return (end - first) * 1000 / kClock;
}

namespace {

// A file copied from a video CD wraps the stream in raw CD sectors: RIFF "CDXA", then a
// "data" chunk of 2352-byte sectors, each carrying 2324 bytes of the stream at offset 24.
constexpr qsizetype kSector = 2352;
constexpr qsizetype kSectorHeader = 24;
constexpr qsizetype kSectorPayload = 2324;

// Where the sectors of a CD file begin, or -1 when the file is not one.
qint64 CdxaSectorsStart(QFile& file)
{
    file.seek(0);
    const QByteArray header = file.read(12);
    if (header.size() < 12 || !header.startsWith("RIFF") || header.mid(8, 4) != "CDXA")
        return -1;
    qint64 at = 12;
    while (at + 8 <= file.size()) {
        file.seek(at);
        const QByteArray chunk = file.read(8);
        if (chunk.size() < 8)
            return -1;
        if (chunk.startsWith("data"))
            return at + 8;
        at += 8 + qFromLittleEndian<quint32>(chunk.constData() + 4);
    }
    return -1;
}

QByteArray SectorPayloads(const QByteArray& sectors)
{
    QByteArray stream;
    for (qsizetype at = 0; at + kSector <= sectors.size(); at += kSector)
        stream += sectors.mid(at + kSectorHeader, kSectorPayload);
    return stream;
}

} // namespace

std::optional<qint64> MpegProgramStreamFileLengthMs(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 sectors = CdxaSectorsStart(file);
    if (sectors >= 0) {
        const qint64 count = (file.size() - sectors) / kSector;
        const qint64 scanned = kScanBytes / kSector;
        file.seek(sectors);
        const QByteArray head = SectorPayloads(file.read(scanned * kSector));
        if (!IsMpegProgramStream(head))
            return std::nullopt;
        file.seek(sectors + qMax<qint64>(0, count - scanned) * kSector);
        return MpegProgramStreamLengthMs(head, SectorPayloads(file.read(scanned * kSector)));
    }
    file.seek(0);
    const QByteArray head = file.read(kScanBytes);
    if (!IsMpegProgramStream(head))
        return std::nullopt;
    if (file.size() <= kScanBytes)
        return MpegProgramStreamLengthMs(head, head);
    file.seek(file.size() - kScanBytes);
    return MpegProgramStreamLengthMs(head, file.read(kScanBytes));
}
