// CD track files (".cda"): the track number they name, and opening one with no CD drive.
#include "CdaFile.h"
#include "MediaPlayer.h"
#include "MediaTestHelpers.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Encodes a value as four little-endian bytes, the way RIFF stores its sizes: 24 becomes 18 00 00
// 00.
QByteArray U32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// The size field counts only the data, and no pad byte is added after odd-sized data, so a case
// that needs word alignment appends the '\0' itself.
QByteArray Chunk(const QByteArray& tag, const QByteArray& data)
{
    return tag + U32(quint32(data.size())) + data;
}

// The RIFF size counts the four-byte form plus the chunks, not the eight-byte RIFF header: a "fmt
// " chunk with 24 bytes of data gives 4 + 8 + 24 = 36.
QByteArray Riff(const QByteArray& form, const QByteArray& chunks)
{
    return "RIFF" + U32(quint32(4 + chunks.size())) + form + chunks;
}

// The 24 bytes of fmt data hold the 16-bit value 1 at offset 0 and the track number at offset 2;
// the rest stay zero.
QByteArray Format(quint16 track)
{
    QByteArray fmt(24, '\0');
    qToLittleEndian<quint16>(1, fmt.data());
    qToLittleEndian<quint16>(track, fmt.data() + 2);
    return fmt;
}

TEST(CdaFile, ReadsTheTrackNumber)
{
    // A nullopt track means the reader must reject the bytes. "cut short" keeps 22 bytes: the
    // 12-byte RIFF header and the 8-byte chunk header leave only 2 fmt bytes, so the track at file
    // offset 22 is gone. The odd-sized "LIST" chunk with its pad byte checks that the reader skips
    // to an even offset before "fmt ".
    const struct {
        const char* what;
        QByteArray bytes;
        std::optional<int> track;
    } cases[] = {
        {"track 2", Riff("CDDA", Chunk("fmt ", Format(2))), 2},
        {"track 99", Riff("CDDA", Chunk("fmt ", Format(99))), 99},
        {"after another chunk of odd size",
         Riff("CDDA", Chunk("LIST", "abc") + '\0' + Chunk("fmt ", Format(7))), 7},
        {"track 0", Riff("CDDA", Chunk("fmt ", Format(0))), std::nullopt},
        {"a wave file", Riff("WAVE", Chunk("fmt ", Format(2))), std::nullopt},
        {"no fmt chunk", Riff("CDDA", Chunk("data", "xxxx")), std::nullopt},
        {"cut short", Riff("CDDA", Chunk("fmt ", Format(2))).left(22), std::nullopt},
        {"a chunk larger than the file", Riff("CDDA", "LIST" + U32(1000) + "ab"), std::nullopt},
        {"empty", QByteArray(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CdaTrackNumber(c.bytes), c.track) << c.what;
}

TEST(CdaFile, TheCommittedTrackFileNamesTrackTwo)
{
    QFile file(Clip("track02.cda"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(CdaTrackNumber(file.readAll()), 2);
    // The name check ignores case and looks only at the last suffix, so ".cda.mp3" is not a track
    // file.
    EXPECT_TRUE(IsCdaFileName("Track02.CDA"));
    EXPECT_FALSE(IsCdaFileName("track02.cda.mp3"));
}

// There is no CD drive here: opening the track fails with the file's name and the reason.
TEST(CdaFile, OpeningATrackWithoutADriveRaisesAnError)
{
    MediaPlayer player(MediaOutput::Fake);
    player.setFileName(Clip("track02.cda"));
    // A successful open can only mean a drive with a CD, so the test skips; GTEST_SKIP returns,
    // and the mode check below runs only after the error was caught.
    try {
        player.open();
        GTEST_SKIP() << "a CD is in a drive here";
    } catch (const MediaError& error) {
        EXPECT_EQ(error.fileName(), Clip("track02.cda"));
        EXPECT_FALSE(error.reason().isEmpty());
        EXPECT_TRUE(error.reason().contains("CD", Qt::CaseInsensitive)) << error.what();
    }
    EXPECT_EQ(player.mode(), MediaMode::NotReady);
}

} // namespace
