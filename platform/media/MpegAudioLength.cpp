#include "MpegAudioLength.h"

#include <QFile>
#include <algorithm>

namespace {

// Frames that must follow the first one, each where the one before ends, before the bytes
// count as MPEG audio.
constexpr int kFramesToTrust = 4;
// How far the first frame may lie behind the tags, and how far past a broken frame the next
// good one is searched.
constexpr qsizetype kSearchBytes = 64 * 1024;
// More samples than any file holds (centuries of sound), low enough that their
// length in ms is a whole number.
constexpr double kMostSamples = 1e15;

struct Frame {
    int version; // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    int layer;   // 1, 2 or 3
    int rate;    // samples a second
    int samples; // a frame
    qsizetype size;

    bool sameStream(const Frame& other) const
    {
        return version == other.version && layer == other.layer && rate == other.rate;
    }
};

quint8 At(const QByteArray& b, qsizetype i)
{
    return quint8(b[i]);
}

// The frame whose header is at i, when the header is a valid one of a known bit rate.
std::optional<Frame> FrameAt(const QByteArray& b, qsizetype i)
{
    if (i < 0 || i + 4 > b.size() || At(b, i) != 0xFF || (At(b, i + 1) & 0xE0) != 0xE0)
        return std::nullopt;
    const int version = At(b, i + 1) >> 3 & 3;
    const int layer = 4 - (At(b, i + 1) >> 1 & 3);
    const int bitRateIndex = At(b, i + 2) >> 4;
    const int rateIndex = At(b, i + 2) >> 2 & 3;
    const int padding = At(b, i + 2) >> 1 & 1;
    if (version == 1 || layer == 4 || bitRateIndex == 0 || bitRateIndex == 15 || rateIndex == 3)
        return std::nullopt;
    static const int kbps[5][15] = {
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448}, // 1, layer I
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},    // 1, II
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},     // 1, III
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},    // 2 and 2.5, I
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},         // 2, 2.5: II, III
    };
    static const int rates[3] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    const int table = mpeg1 ? layer - 1 : (layer == 1 ? 3 : 4);
    const qint64 bitRate = qint64(kbps[table][bitRateIndex]) * 1000;
    const int rate = rates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    Frame frame{version, layer, rate, 0, 0};
    if (layer == 1) {
        frame.samples = 384;
        frame.size = (12 * bitRate / rate + padding) * 4;
    } else {
        frame.samples = layer == 3 && !mpeg1 ? 576 : 1152;
        frame.size = frame.samples / 8 * bitRate / rate + padding;
    }
    return frame;
}

// Whether a run of frames of one stream starts at i: kFramesToTrust more follow it, or the
// bytes end with whole frames before that.
bool RunStartsAt(const QByteArray& b, qsizetype i)
{
    const std::optional<Frame> first = FrameAt(b, i);
    if (!first)
        return false;
    qsizetype at = i;
    for (int n = 0; n <= kFramesToTrust; ++n) {
        const std::optional<Frame> frame = FrameAt(b, at);
        if (!frame || !frame->sameStream(*first) || at + frame->size > b.size())
            return false;
        at += frame->size;
        if (at == b.size())
            return true;
    }
    return true;
}

// The next run of frames from `from` on, within kSearchBytes; -1 when there is none.
qsizetype NextRun(const QByteArray& b, qsizetype from, const std::optional<Frame>& like)
{
    const qsizetype last = qMin(b.size() - 4, from + kSearchBytes);
    for (qsizetype i = from; i <= last; ++i) {
        if (At(b, i) != 0xFF)
            continue;
        const std::optional<Frame> frame = FrameAt(b, i);
        if (frame && (!like || frame->sameStream(*like)) && RunStartsAt(b, i))
            return i;
    }
    return -1;
}

// The bytes of the ID3v2 tags at the start (a file may carry more than one).
qsizetype Id3v2TagsSize(const QByteArray& b)
{
    qsizetype at = 0;
    while (at + 10 <= b.size() && b.mid(at, 3) == "ID3") {
        qsizetype size = 0;
        for (int k = 6; k < 10; ++k)
            size = size << 7 | (At(b, at + k) & 0x7F);
        const bool footer = At(b, at + 5) & 0x10;
        at += 10 + size + (footer ? 10 : 0);
    }
    return at;
}

// Whether the frame carries a Xing, Info or VBRI header instead of sound: the headers sit
// behind the frame's side information, which is at most 32 bytes.
bool IsHeaderFrame(const QByteArray& b, qsizetype i, const Frame& frame)
{
    const QByteArray body = b.mid(i + 4, qMin<qsizetype>(frame.size - 4, 4 + 32 + 4));
    return body.contains("Xing") || body.contains("Info") || body.contains("VBRI");
}

} // namespace

std::optional<qint64> MpegAudioLengthMs(const QByteArray& bytes, qsizetype scanLimit)
{
    const qsizetype start = Id3v2TagsSize(bytes);
    qsizetype at = NextRun(bytes, start, std::nullopt);
    if (at < 0 || at - start > kSearchBytes)
        return std::nullopt;
    const Frame stream = *FrameAt(bytes, at);
    if (IsHeaderFrame(bytes, at, stream))
        at += stream.size;

    const qsizetype firstSound = at;
    qint64 samples = 0;
    qsizetype skipped = 0; // bytes between the frames
    while (at + 4 <= bytes.size()) {
        const std::optional<Frame> frame = FrameAt(bytes, at);
        if (frame && frame->sameStream(stream) && at + frame->size <= bytes.size()) {
            samples += frame->samples;
            at += frame->size;
        } else {
            // Not a frame here: damage inside the stream, or the tags at its end.
            const qsizetype next = NextRun(bytes, at + 1, stream);
            if (next < 0)
                break;
            skipped += next - at;
            at = next;
        }
        if (at - firstSound > scanLimit && at < bytes.size()) {
            // Reckoned in floating point: in whole numbers the product overflows for files
            // of some ten gigabytes.
            const double rest =
                double(samples) * double(bytes.size() - at) / double(at - firstSound);
            samples = qint64(std::min(double(samples) + rest, kMostSamples));
            break;
        }
    }
    // Frames scattered among other data (audio packets of a video file) are no audio file.
    if (samples == 0 || skipped * 8 > at - firstSound)
        return std::nullopt;
    return samples * 1000 / stream.rate;
}

std::optional<qint64> MpegAudioFileLengthMs(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return std::nullopt;
    // Mapped: a long file is walked without a copy of it.
    if (const uchar* mapped = file.map(0, file.size())) {
        const std::optional<qint64> length = MpegAudioLengthMs(
            QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), file.size()));
        file.unmap(const_cast<uchar*>(mapped));
        return length;
    }
    return MpegAudioLengthMs(file.readAll());
}
