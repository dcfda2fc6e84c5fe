// The world in which sound is timed against picture, checked against GStreamer's usual
// arrangement (a plain playbin with pulsesink): on a card with its own clock, fast or slow or
// with a long buffer, the card's beeps and the screen's flashes of a sync clip come together;
// and a stalled server shows at the card as silence. What these figures are for the player is
// the business of the player's tests; here they show that the world measures rightly, on
// PulseAudio and on PipeWire's PulseAudio server.
#include "ClockedSoundCard.h"
#include "MonotonicMs.h"
#include "PlainPlayback.h"
#include "ScreenFlashes.h"
#include "SyncClip.h"
#include "SyncOffsets.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

constexpr double kClipSeconds = 24;
constexpr double kOffsetMs = 30; // the plain playbin keeps sound this close to the picture
constexpr double kWalkMs = 10;   // and its sound walks less than this (the card's 500 ppm: 12)
// On PipeWire the sink's clock moves in steps of the server's cycle (its PulseAudio server
// reports the stream's position as of the last cycle, timed as now), so the picture shows up
// to 15-20 ms either side of a steady sound: the walk between two thirds of the clip spreads so.
constexpr double kPipeWireWalkMs = 30;

struct CardCase {
    const char* name;
    double rate;
    int bufferBytes;
    ClockedSoundCard::Server server = ClockedSoundCard::Server::PulseAudio;
};

constexpr auto kPulseAudio = ClockedSoundCard::Server::PulseAudio;
constexpr auto kPipeWire = ClockedSoundCard::Server::PipeWire;

void PrintTo(const CardCase& c, std::ostream* os)
{
    *os << c.name;
}

class ClockedCard : public testing::TestWithParam<CardCase> { };

TEST_P(ClockedCard, PlainPlaybinKeepsSoundWithPicture)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    QTemporaryDir dir;
    const QString clip = dir.filePath("sync.mpg");
    ASSERT_EQ(MakeSyncClip(clip, kClipSeconds, SyncClipKind::BeepFlash), QString());
    if (!CardServerChosen(GetParam().server))
        GTEST_SKIP() << "PipeWire's card runs with TEST_SOUND_SERVER=pipewire";
    ClockedSoundCard card({GetParam().rate, GetParam().bufferBytes, GetParam().server});
    ASSERT_EQ(card.error(), QString());

    QWidget window;
    window.setGeometry(40, 40, 320, 240);
    window.show();
    QCoreApplication::processEvents();
    ScreenFlashes screen(QRect(window.mapToGlobal(QPoint(160, 120)), QSize(4, 4)));
    ASSERT_EQ(screen.error(), QString());
    PlainPlayback playback(clip, window.winId());
    ASSERT_EQ(playback.playToEnd(int(kClipSeconds * 1000) + 20000), QString());
    std::this_thread::sleep_for(std::chrono::milliseconds(600)); // the last beep leaves the card

    EXPECT_LT(screen.meanIntervalMs(), 5) << "the screen was sampled too seldom";
    const std::vector<SyncOffset> offsets = PairFlashesWithBeeps(screen.flashes(), card.beepOnsets());
    const SyncSummary s = Summarize(offsets);
    std::printf("%s: %d pairs, median %+.1f ms, max %+.1f ms, walk %+.1f ms (%+.0f ppm)\n",
                GetParam().name, s.count, s.medianMs, s.maxAbsMs, s.walkMs, s.driftPpm);
    // A white frame late on a loaded machine may be dropped by the video sink.
    EXPECT_GE(s.count, int(kClipSeconds / 2) - 2) << "every flash has its beep";
    EXPECT_NEAR(s.medianMs, 0, kOffsetMs);
    EXPECT_NEAR(s.maxAbsMs, 0, 2 * kOffsetMs);
    EXPECT_NEAR(s.walkMs, 0, GetParam().server == kPipeWire ? kPipeWireWalkMs : kWalkMs);
}

INSTANTIATE_TEST_SUITE_P(
    Sync, ClockedCard,
    testing::Values(CardCase{"OnTime85ms", 1.0, ClockedSoundCard::kBuffer85Ms},
                    CardCase{"Slow500ppm", 0.9995, ClockedSoundCard::kBuffer85Ms},
                    CardCase{"Fast500ppm", 1.0005, ClockedSoundCard::kBuffer85Ms},
                    CardCase{"OnTime341ms", 1.0, ClockedSoundCard::kBuffer341Ms},
                    CardCase{"PipeWireOnTime85ms", 1.0, ClockedSoundCard::kBuffer85Ms, kPipeWire},
                    CardCase{"PipeWireSlow500ppm", 0.9995, ClockedSoundCard::kBuffer85Ms, kPipeWire},
                    CardCase{"PipeWireFast500ppm", 1.0005, ClockedSoundCard::kBuffer85Ms, kPipeWire},
                    CardCase{"PipeWireOnTime341ms", 1.0, ClockedSoundCard::kBuffer341Ms, kPipeWire}),
    [](const testing::TestParamInfo<CardCase>& info) { return std::string(info.param.name); });

// The tone clips of every kind, played by the plain playbin to their end: the card plays each
// whole, so that a tone heard short through the player is the player's doing.
class ToneClip : public testing::TestWithParam<const char*> { };

TEST_P(ToneClip, IsHeardWholeThroughThePlainPlaybin)
{
    constexpr double kToneMs = 3000;
    QTemporaryDir dir;
    const QString clip = dir.filePath(GetParam());
    ASSERT_EQ(MakeSyncClip(clip, kToneMs / 1000, SyncClipKind::Tone), QString());
    ClockedSoundCard card({1.0, ClockedSoundCard::kBuffer85Ms});
    ASSERT_EQ(card.error(), QString());
    PlainPlayback playback(clip, 0);
    const double started = MonotonicMs();
    ASSERT_EQ(playback.playToEnd(20000), QString());
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    const double first = card.firstSoundAfter(started);
    ASSERT_GE(first, 0);
    const double heard = card.lastSoundBefore(MonotonicMs()) - first;
    std::printf("%s: heard for %.1f ms\n", GetParam(), heard);
    EXPECT_NEAR(heard, kToneMs, 20) << "the codecs' edges take 15 ms at most";
}

INSTANTIATE_TEST_SUITE_P(Sync, ToneClip,
                         testing::Values("tone.mpg", "tone.avi", "tone.wav", "tone.mp3", "tone.wma"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return QFileInfo(info.param).suffix().toStdString();
                         });

// A tone of 6 s with the server stopped for 300 ms at 2 s: the card plays that long from an
// empty buffer, and the tone is heard from its start to past its end (the stall delays it).
class ClockedCardStall : public testing::TestWithParam<ClockedSoundCard::Server> { };

TEST_P(ClockedCardStall, ShowsAsSilenceAtTheCard)
{
    QTemporaryDir dir;
    const QString clip = dir.filePath("tone.wav");
    ASSERT_EQ(MakeSyncClip(clip, 6, SyncClipKind::Tone), QString());
    if (!CardServerChosen(GetParam()))
        GTEST_SKIP() << "PipeWire's card runs with TEST_SOUND_SERVER=pipewire";
    ClockedSoundCard card({1.0, ClockedSoundCard::kBuffer85Ms, GetParam()});
    ASSERT_EQ(card.error(), QString());
    PlainPlayback playback(clip, 0);
    const double started = MonotonicMs();
    std::thread staller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2000));
        card.stallServer(300);
    });
    const QString played = playback.playToEnd(30000);
    staller.join();
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    ASSERT_EQ(played, QString());

    const double first = card.firstSoundAfter(started);
    ASSERT_GE(first, 0);
    // On PulseAudio the card's FIFO runs dry; on PipeWire the card's own server (the device
    // behind PipeWire's) writes the silence: either way a gap in the tone.
    const double last = card.lastSoundBefore(MonotonicMs());
    const double silentMs = card.silenceMsBetween(first, last);
    const double heard = last - first;
    std::printf("silent %.0f ms in the middle (the FIFO dry for %.0f), tone heard for %.0f ms\n",
                silentMs, card.starvedFramesAfter(first + 1000) * 1000.0 / ClockedSoundCard::kRate, heard);
    // What was in the card's buffer played on: only what the server had to write waited.
    EXPECT_GT(silentMs, 150);
    EXPECT_LT(silentMs, 1000);
    EXPECT_GT(heard, 6000);
}

INSTANTIATE_TEST_SUITE_P(Sync, ClockedCardStall, testing::Values(kPulseAudio, kPipeWire),
                         [](const testing::TestParamInfo<ClockedSoundCard::Server>& info) {
                             return std::string(info.param == kPipeWire ? "PipeWire" : "PulseAudio");
                         });

// A WAV tone played by the plain playbin from its pre-rolled state: when its first sound
// reaches the card, the floor of the player's first sound on each server (the card's buffer
// fills from empty, so it is not the card's latency). The tone is heard whole.
class PlainPlaybinStart : public testing::TestWithParam<ClockedSoundCard::Server> { };

TEST_P(PlainPlaybinStart, FirstSoundAfterPlay)
{
    constexpr double kToneMs = 3000;
    QTemporaryDir dir;
    const QString clip = dir.filePath("tone.wav");
    ASSERT_EQ(MakeSyncClip(clip, kToneMs / 1000, SyncClipKind::Tone), QString());
    if (!CardServerChosen(GetParam()))
        GTEST_SKIP() << "PipeWire's card runs with TEST_SOUND_SERVER=pipewire";
    ClockedSoundCard card({1.0, ClockedSoundCard::kBuffer85Ms, GetParam()});
    ASSERT_EQ(card.error(), QString());
    PlainPlayback playback(clip, 0);
    ASSERT_EQ(playback.start(), QString()); // returns as the pipeline is set to play
    const double played = MonotonicMs();
    ASSERT_EQ(playback.waitForEnd(20000), QString());
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    const double first = card.firstSoundAfter(played - 50);
    ASSERT_GE(first, 0);
    const double heard = card.lastSoundBefore(MonotonicMs()) - first;
    std::printf("first sound %.1f ms after play, heard for %.1f ms\n", first - played, heard);
    EXPECT_NEAR(heard, kToneMs, 20);
}

INSTANTIATE_TEST_SUITE_P(Sync, PlainPlaybinStart, testing::Values(kPulseAudio, kPipeWire),
                         [](const testing::TestParamInfo<ClockedSoundCard::Server>& info) {
                             return std::string(info.param == kPipeWire ? "PipeWire" : "PulseAudio");
                         });

} // namespace
