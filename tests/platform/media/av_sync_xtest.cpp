// Sound with picture through the media player, on the system sinks, on a sound card with its
// own clock (ClockedSoundCard): the card may run fast or slow against the system clock, hold
// a long buffer, or its server may stall, and still the beeps of a sync clip reach the card
// with the flashes that the screen shows; and every item is heard from its first sample to
// its last, also after it waited pre-loaded, and when the next item takes over at its end.
//
// The viewer notices sound more than about 45 ms ahead of the picture or 125 ms behind it; the
// player keeps it within 20 ms. The bounds below leave room for a loaded machine (the plain
// playbin stays within 3 ms on this world) and still catch a card's latency left out (85 ms),
// its drift followed for a minute and a half (45 ms) or a stall caught up only slowly (tens of
// milliseconds for tens of seconds).
#include "ClockedSoundCard.h"
#include "MediaPlayer.h"
#include "MediaTestHelpers.h"
#include "MonotonicMs.h"
#include "ScreenFlashes.h"
#include "SyncClip.h"
#include "SyncOffsets.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

constexpr double kMedianMs = 30; // sound against picture, over the item
constexpr double kMaxMs = 60;    // any one flash
constexpr double kWalkMs = 15;   // how far it may walk over the item
// On PipeWire the sink's clock moves in steps of the server's cycle, and the picture with it:
// flashes up to 15-20 ms either side of a steady sound, the plain playbin's as well.
constexpr double kPipeWireWalkMs = 30;

struct SyncCase {
    const char* name;
    double rate;
    int bufferBytes;
    double seconds;
    int stallAtMs; // the server stops for 300 ms then; 0: never
    ClockedSoundCard::Server server = ClockedSoundCard::Server::PulseAudio;
};

constexpr auto kPipeWire = ClockedSoundCard::Server::PipeWire;

void PrintTo(const SyncCase& c, std::ostream* os)
{
    *os << c.name;
}

// A play window with the player drawing over all of it, and the screen sampled at its centre.
struct Stage {
    QWidget window;
    MediaPlayer player{MediaOutput::System};
    NotificationLog log{player};
    std::unique_ptr<ScreenFlashes> screen;

    explicit Stage(const QString& clip)
    {
        window.setGeometry(40, 40, 320, 240);
        window.show();
        WaitUntil([&] { return window.isVisible(); }, 5000);
        player.setDisplay(&window, QRect(0, 0, 320, 240));
        player.setFileName(clip);
        screen = std::make_unique<ScreenFlashes>(
            QRect(window.mapToGlobal(QPoint(160, 120)), QSize(4, 4)));
    }
};

class SoundWithPicture : public testing::TestWithParam<SyncCase> { };

TEST_P(SoundWithPicture, BeepsComeWithTheirFlashes)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    const SyncCase& c = GetParam();
    QTemporaryDir dir;
    const QString clip = dir.filePath("sync.mpg");
    ASSERT_EQ(MakeSyncClip(clip, c.seconds, SyncClipKind::BeepFlash), QString());
    if (!CardServerChosen(c.server))
        GTEST_SKIP() << "PipeWire's card runs with TEST_SOUND_SERVER=pipewire";
    ClockedSoundCard card({c.rate, c.bufferBytes, c.server});
    ASSERT_EQ(card.error(), QString());
    Stage stage(clip);
    ASSERT_EQ(stage.screen->error(), QString());
    stage.player.open();

    const double played = MonotonicMs();
    stage.player.play();
    if (c.stallAtMs > 0) {
        RunEventsFor(c.stallAtMs);
        card.stallServer(300);
    }
    ASSERT_TRUE(stage.log.waitForEnd(int(c.seconds * 1000) + 20000));
    RunEventsFor(600); // the last beep leaves the card

    const std::vector<SyncOffset> all =
        PairFlashesWithBeeps(stage.screen->flashes(), card.beepOnsets());
    // After a stall, what counts is that the sound is back with the picture: the flashes from a
    // second after it on.
    std::vector<SyncOffset> offsets;
    for (const SyncOffset& o : all)
        if (c.stallAtMs == 0 || o.atMs > played + c.stallAtMs + 1000)
            offsets.push_back(o);
    const SyncSummary s = Summarize(offsets);
    std::printf("%s: %d pairs, median %+.1f ms, max %+.1f ms, first %+.1f, last %+.1f, walk "
                "%+.1f ms (%+.0f ppm)\n",
                c.name, s.count, s.medianMs, s.maxAbsMs, s.firstMs, s.lastMs, s.walkMs, s.driftPpm);
    // A white frame that the clip's program stream stamps with the time of the frame before it
    // may not be seen (SyncedPlayback tells why).
    EXPECT_GE(int(all.size()), int(c.seconds / 2) - 2) << "a flash without its beep";
    ASSERT_GE(s.count, 3);
    EXPECT_NEAR(s.medianMs, 0, kMedianMs) << "sound against picture (+: sound late)";
    EXPECT_NEAR(s.maxAbsMs, 0, kMaxMs) << "the flash furthest from its beep";
    EXPECT_NEAR(s.walkMs, 0, c.server == kPipeWire ? kPipeWireWalkMs : kWalkMs)
        << "sound walking away from the picture";
}

INSTANTIATE_TEST_SUITE_P(
    Media, SoundWithPicture,
    testing::Values(
        SyncCase{"Buffer85ms", 1.0, ClockedSoundCard::kBuffer85Ms, 20, 0},
        SyncCase{"Buffer341ms", 1.0, ClockedSoundCard::kBuffer341Ms, 20, 0},
        SyncCase{"CardSlow500ppm", 0.9995, ClockedSoundCard::kBuffer85Ms, 90, 0},
        SyncCase{"CardFast500ppm", 1.0005, ClockedSoundCard::kBuffer85Ms, 90, 0},
        SyncCase{"ServerStalls300ms", 1.0, ClockedSoundCard::kBuffer85Ms, 36, 5500},
        SyncCase{"PipeWireBuffer85ms", 1.0, ClockedSoundCard::kBuffer85Ms, 20, 0, kPipeWire},
        SyncCase{"PipeWireBuffer341ms", 1.0, ClockedSoundCard::kBuffer341Ms, 20, 0, kPipeWire},
        SyncCase{"PipeWireCardSlow500ppm", 0.9995, ClockedSoundCard::kBuffer85Ms, 90, 0, kPipeWire},
        SyncCase{"PipeWireCardFast500ppm", 1.0005, ClockedSoundCard::kBuffer85Ms, 90, 0,
                 kPipeWire}),
    [](const testing::TestParamInfo<SyncCase>& info) { return std::string(info.param.name); });

// Not held yet, kept to be run by hand (--gtest_also_run_disabled_tests): the test world's
// PipeWire server now and then stops taking sound for good after a stall.
INSTANTIATE_TEST_SUITE_P(
    DISABLED_NotHeldYet, SoundWithPicture,
    testing::Values(SyncCase{"PipeWireStalls300ms", 1.0, ClockedSoundCard::kBuffer85Ms, 36, 5500,
                             kPipeWire}),
    [](const testing::TestParamInfo<SyncCase>& info) { return std::string(info.param.name); });

struct WholeCase {
    const char* name;
    const char* file;   // its suffix tells the kind
    int waitMs;         // opened this long before it plays, as a pre-loaded item is
    int pausedAtMs = 0; // the operator pauses it for 3 s after it played this long
    int bufferBytes = ClockedSoundCard::kBuffer85Ms; // the card's output buffer
    ClockedSoundCard::Server server = ClockedSoundCard::Server::PulseAudio;
};

void PrintTo(const WholeCase& c, std::ostream* os)
{
    *os << c.name;
}

class SoundWhole : public testing::TestWithParam<WholeCase> { };

// A steady tone from the first sample to the last, played to its end, where the player is
// closed as the next item takes over: the card plays all of it, no more and no less, also
// when the operator paused it meanwhile. This card cannot take back what it holds: what it
// held at the pause plays out after it, and the item goes on after that when played again.
TEST_P(SoundWhole, FromTheFirstSampleToTheLast)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    constexpr double kToneMs = 3000;
    constexpr double kLostMs = 25; // sound missing at either end, or added (the codecs: 15)
    QTemporaryDir dir;
    const QString clip = dir.filePath(GetParam().file);
    ASSERT_EQ(MakeSyncClip(clip, kToneMs / 1000, SyncClipKind::Tone), QString());
    if (!CardServerChosen(GetParam().server))
        GTEST_SKIP() << "PipeWire's card runs with TEST_SOUND_SERVER=pipewire";
    ClockedSoundCard card({1.0, GetParam().bufferBytes, GetParam().server});
    ASSERT_EQ(card.error(), QString());
    Stage stage(clip);
    stage.player.openInBackground();
    RunEventsFor(GetParam().waitMs);

    const double played = MonotonicMs();
    stage.player.play();
    double paused = 0, resumed = 0;
    if (GetParam().pausedAtMs > 0) {
        RunEventsFor(GetParam().pausedAtMs);
        paused = MonotonicMs();
        stage.player.pause();
        RunEventsFor(3000);
        resumed = MonotonicMs();
        stage.player.play();
    }
    ASSERT_TRUE(stage.log.waitForEnd(20000));
    const double ended = MonotonicMs();
    stage.player.close();
    RunEventsFor(600);

    const double first = card.firstSoundAfter(played);
    ASSERT_GE(first, 0) << "no sound at the card";
    const double last = card.lastSoundBefore(MonotonicMs());
    const double heard = last - first - card.silenceMsBetween(first, last);
    std::printf("%s: first sound %.0f ms after play, heard for %.0f ms of %.0f, the last %.0f ms "
                "after the end was reported\n",
                GetParam().name, first - played, heard, kToneMs, last - ended);
    if (resumed > 0) {
        const double playedOut = card.lastSoundBefore(resumed);
        std::printf("  paused: the card played on %.0f ms after the pause, then silence for "
                    "%.0f ms; first sound %.0f ms after the resume\n",
                    playedOut - paused, card.silenceMsBetween(playedOut, resumed + 1000),
                    card.firstSoundAfter(resumed) - resumed);
    }
    EXPECT_NEAR(heard, kToneMs, kLostMs) << "the tone as heard";
    // The card's buffer delays the first sound; more than that and sound was held back. On
    // PipeWire a stream's first sound takes 130 ms through the plain playbin as well, and the
    // fresh stream the player opens to play takes 30-130 ms more, the more the machine is loaded.
    const double startMs = GetParam().server == kPipeWire ? 130 + 130 : 0;
    EXPECT_LT(first - played, startMs + 85 + 100) << "the first sound after play";
}

INSTANTIATE_TEST_SUITE_P(
    Media, SoundWhole,
    testing::Values(
        WholeCase{"PreloadedMpg", "tone.mpg", 3000}, WholeCase{"PreloadedAvi", "tone.avi", 3000},
        WholeCase{"Wav", "tone.wav", 500}, WholeCase{"Mp3", "tone.mp3", 500},
        WholeCase{"Wma", "tone.wma", 500}, WholeCase{"Midi", "tone.mid", 500},
        WholeCase{"PipeWirePreloadedMpg", "tone.mpg", 3000, 0, ClockedSoundCard::kBuffer85Ms,
                  kPipeWire},
        WholeCase{"PipeWirePreloadedAvi", "tone.avi", 3000, 0, ClockedSoundCard::kBuffer85Ms,
                  kPipeWire},
        WholeCase{"PipeWireWav", "tone.wav", 500, 0, ClockedSoundCard::kBuffer85Ms, kPipeWire},
        WholeCase{"PipeWireMp3", "tone.mp3", 500, 0, ClockedSoundCard::kBuffer85Ms, kPipeWire},
        WholeCase{"PipeWireWma", "tone.wma", 500, 0, ClockedSoundCard::kBuffer85Ms, kPipeWire}),
    [](const testing::TestParamInfo<WholeCase>& info) { return std::string(info.param.name); });

// Paused by the operator for 3 s: what the card held at the pause is heard once.
INSTANTIATE_TEST_SUITE_P(Paused, SoundWhole,
                         testing::Values(WholeCase{"Wav85ms", "tone.wav", 500, 1000},
                                         WholeCase{"Mpg85ms", "tone.mpg", 500, 1000},
                                         WholeCase{"Mp3_85ms", "tone.mp3", 500, 1000},
                                         WholeCase{"Wma85ms", "tone.wma", 500, 1000}),
                         [](const testing::TestParamInfo<WholeCase>& info) {
                             return std::string(info.param.name);
                         });

// Not held yet, kept to be run by hand (--gtest_also_run_disabled_tests): on a card with a
// longer buffer than the sound server's stream is filled ahead (pulsesink's buffer time, 200
// ms), the card takes more than the stream has when it starts, the stream runs dry and the
// server drops what comes late: 130-150 ms of the first sound of every item, and again after
// a pause (which resumes on a fresh stream). What the card held at the pause is heard once
// here too (with the stream filled 500 ms ahead, 3007 and 3003 ms of 3000 are heard).
INSTANTIATE_TEST_SUITE_P(
    DISABLED_NotHeldYet, SoundWhole,
    testing::Values(
        WholeCase{"Wav341ms", "tone.wav", 500, 0, ClockedSoundCard::kBuffer341Ms},
        WholeCase{"PausedWav341ms", "tone.wav", 500, 1000, ClockedSoundCard::kBuffer341Ms},
        WholeCase{"PausedAvi341ms", "tone.avi", 500, 1000, ClockedSoundCard::kBuffer341Ms}),
    [](const testing::TestParamInfo<WholeCase>& info) { return std::string(info.param.name); });

} // namespace
