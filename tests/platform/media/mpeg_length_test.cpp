// The length of MPEG program streams, from the time stamps at their head and tail.
#include "MediaTestHelpers.h"
#include "MpegStreamLength.h"

#include <gtest/gtest.h>

namespace {

// A pack header (MPEG-2) and a video sequence header at 25 frames a second.
QByteArray PackHeader()
{
    return QByteArray("\0\0\1\xBA\x44\0\4\0\4\1\1\x89\xC3\xF8", 14);
}

QByteArray SequenceHeader()
{
    return QByteArray("\0\0\1\xB3\x14\0\xF0\x23", 8);
}

// A time stamp in its 5-byte form, with the 4-bit prefix given.
QByteArray Stamp(int prefix, qint64 ts)
{
    QByteArray b;
    b += char(prefix << 4 | 0x01 | ((ts >> 29) & 0x0E));
    b += char((ts >> 22) & 0xFF);
    b += char(0x01 | ((ts >> 14) & 0xFE));
    b += char((ts >> 7) & 0xFF);
    b += char(0x01 | ((ts << 1) & 0xFE));
    return b;
}

// An MPEG-2 packet of the stream with a presentation time stamp (and a decoding one when it
// is not -1) and a payload.
QByteArray PacketWith(quint8 stream, qint64 pts, qint64 dts, const QByteArray& payload)
{
    const QByteArray stamps = dts < 0 ? Stamp(2, pts) : Stamp(3, pts) + Stamp(1, dts);
    QByteArray p("\0\0\1", 3);
    p += char(stream);
    const int length = 3 + int(stamps.size() + payload.size());
    p += char(length >> 8);
    p += char(length & 0xFF);
    p += char(0x80);
    p += char(dts < 0 ? 0x80 : 0xC0);
    p += char(stamps.size());
    return p + stamps + payload;
}

QByteArray Packet(quint8 stream, qint64 pts, int payload)
{
    return PacketWith(stream, pts, -1, QByteArray(payload, '\x55'));
}

TEST(MpegStreamLength, FromTheFirstStampToTheEndOfTheLastFrame)
{
    // Video frames at 40 ms from 1 s to 3 s; the last one lasts 40 ms more.
    QByteArray stream = PackHeader() + SequenceHeader();
    for (int frame = 0; frame <= 50; ++frame)
        stream += Packet(0xE0, 90000 + frame * 3600, 100);
    EXPECT_EQ(MpegProgramStreamLengthMs(stream, stream), 2040);
}

// Only the first picture that begins in a packet has a stamp. With reordering the pictures
// are shown one frame later than they are decoded (the first one's stamps tell by how much).
TEST(MpegStreamLength, PicturesAfterTheLastStampAndReorderingCount)
{
    const QByteArray picture = QByteArray("\0\0\1\0", 4) + QByteArray(20, '\x55');
    QByteArray stream = PackHeader() + SequenceHeader();
    stream += PacketWith(0xE0, 90000 + 3600, 90000, picture); // decoded at 1 s, shown 1.04 s
    // The last stamped packet: a picture decoded at 2 s (shown at 2.12 s), and three more.
    stream += PacketWith(0xE0, 180000 + 3 * 3600, 180000, picture + picture);
    stream += QByteArray("\0\0\1\xE0\0\x31\x0F", 7) + picture + picture;
    // The last picture is decoded at 2.12 s and shown from 2.16 s to 2.2 s.
    EXPECT_EQ(MpegProgramStreamLengthMs(stream, stream), 1160);
}

TEST(MpegStreamLength, AudioBytesAfterTheLastStampCount)
{
    // Audio packets of 1000 bytes every 100 ms: the last stamped one and an unstamped one
    // after it add 100 ms each after the last stamp (0.9 s).
    QByteArray stream = PackHeader();
    for (int i = 0; i < 10; ++i)
        stream += Packet(0xC0, 9000 * i, 1000);
    QByteArray unstamped("\0\0\1\xC0\x03\xEB\x80\0\0", 9);
    stream += unstamped + QByteArray(1000, '\x55');
    EXPECT_EQ(MpegProgramStreamLengthMs(stream, stream), 1100);
}

TEST(MpegStreamLength, TimeStampsThatWrapAround)
{
    const qint64 wrap = qint64(1) << 33;
    const QByteArray head = PackHeader() + SequenceHeader() + Packet(0xE0, wrap - 90000, 10);
    const QByteArray tail = Packet(0xE0, 90000 - 3600, 10);
    EXPECT_EQ(MpegProgramStreamLengthMs(head, tail), 2000);
}

TEST(MpegStreamLength, OnlyForProgramStreams)
{
    EXPECT_TRUE(MpegProgramStreamFileLengthMs(Clip("clip.mpg")).has_value());
    EXPECT_FALSE(MpegProgramStreamFileLengthMs(Clip("clip.avi")).has_value());
    EXPECT_FALSE(MpegProgramStreamFileLengthMs(Clip("broken.avi")).has_value());
    EXPECT_FALSE(MpegProgramStreamFileLengthMs(Clip("no such file.mpg")).has_value());
    EXPECT_FALSE(MpegProgramStreamLengthMs(PackHeader(), PackHeader()).has_value());
}

TEST(MpegStreamLength, TheClipsLastWhatTheyWereMadeTo)
{
    for (const char* clip : {"clip.mpg", "clip.mpeg", "clip.dat", "clip.vcr", "vcd.dat"})
        EXPECT_NEAR(MpegProgramStreamFileLengthMs(Clip(clip)).value_or(0), 1530, 20) << clip;
}

} // namespace
