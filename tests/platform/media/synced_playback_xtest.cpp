// Sound against picture of a player on the system sinks, on a sound card with a clock of its
// own (support/avsync): fast or slow against the system clock, with a short or a long output
// buffer, with a server that stalls, after the item waited pre-loaded and after a pause by the
// operator. Each white frame of the clip is paired with the beep the card played with it; the
// sound keeps to the picture over the whole item, and no beep is lost.
// The figures are printed; the tolerances hold on a loaded machine (bench/ has the targets).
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
#include <cstdio>
#include <gtest/gtest.h>

namespace {

constexpr double kClipSeconds = 24;
constexpr double kOffsetMs = 30; // median offset, and the bound of every pair but a few
constexpr double kWalkMs = 15;   // how far the sound may walk from the picture over the item
// On PipeWire the sink's clock moves in steps of the server's cycle (its PulseAudio server
// reports the stream's position as of the last cycle, timed as now), so the picture shows up
// to 15-20 ms either side of a steady sound, the plain playbin's as well: the walk between
// two thirds of a 24 s clip, a few flashes each, spreads that much.
constexpr double kPipeWireWalkMs = 30;

struct SyncCase {
    const char* name;
    double rate;     // the card against the system clock
    int bufferBytes; // its output buffer
    int stallAtMs;   // the server stops 300 ms this far into play; 0: no stall
    int pauseAtMs;   // the operator pauses 3 s this far into play; 0: no pause
    ClockedSoundCard::Server server = ClockedSoundCard::Server::PulseAudio;
};

void PrintTo(const SyncCase& c, std::ostream* os)
{
    *os << c.name;
}

class SyncedPlayback : public testing::TestWithParam<SyncCase> { };

TEST_P(SyncedPlayback, SoundKeepsToThePicture)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    const SyncCase& c = GetParam();
    QTemporaryDir dir;
    const QString clip = dir.filePath("sync.mpg");
    ASSERT_EQ(MakeSyncClip(clip, kClipSeconds, SyncClipKind::BeepFlash), QString());
    if (!CardServerChosen(c.server))
        GTEST_SKIP() << "PipeWire's card runs with TEST_SOUND_SERVER=pipewire";
    ClockedSoundCard card({c.rate, c.bufferBytes, c.server});
    if (!card.error().isEmpty()) // the card's own test tells why
        GTEST_SKIP() << "no sound card with its own clock: " << card.error().toStdString();

    QWidget window;
    window.setGeometry(40, 40, 320, 240);
    window.show();
    ASSERT_TRUE(WaitUntil([&] { return window.isVisible(); }, 5000));
    ScreenFlashes screen(QRect(window.mapToGlobal(QPoint(160, 120)), QSize(4, 4)));
    ASSERT_EQ(screen.error(), QString());
    double played = 0;
    {
        MediaPlayer player(MediaOutput::System);
        NotificationLog log(player);
        player.setDisplay(&window, QRect(0, 0, 320, 240));
        player.setFileName(clip);
        player.open();
        RunEventsFor(3000); // waits pre-loaded, as the player's next items do
        played = MonotonicMs();
        player.play();
        if (c.stallAtMs) {
            RunEventsFor(c.stallAtMs);
            card.stallServer(300);
        }
        if (c.pauseAtMs) {
            RunEventsFor(c.pauseAtMs);
            player.pause();
            RunEventsFor(3000);
            player.play();
        }
        ASSERT_TRUE(log.waitForEnd(int(kClipSeconds * 1000) + 20000));
        RunEventsFor(600); // the last beep leaves the card
    }

    const std::vector<SyncOffset> pairs = PairFlashesWithBeeps(screen.flashes(), card.beepOnsets());
    const SyncSummary s = Summarize(pairs);
    for (const SyncOffset& pair : pairs)
        std::printf("  %.0f ms: %+.1f ms\n", pair.atMs - played, pair.offsetMs);
    std::printf("  flashes:");
    for (double at : screen.flashes())
        std::printf(" %.0f", at - played);
    std::printf("\n  beeps:");
    for (double at : card.beepOnsets())
        std::printf(" %.0f", at - played);
    std::printf("\n");
    std::printf("%s: %d pairs, median %+.1f ms, max %+.1f ms, first %+.1f, last %+.1f, "
                "walk %+.1f ms (%+.0f ppm)\n",
                c.name, s.count, s.medianMs, s.maxAbsMs, s.firstMs, s.lastMs, s.walkMs, s.driftPpm);
    EXPECT_EQ(int(card.beepOnsets().size()), int(kClipSeconds / 2)) << "every beep is heard";
    // The clip's program stream stamps only the first frame that begins in a packet; among
    // its tiny black frames a large white one may get the time of the frame before it (the one
    // at 17 s; the decoders then show it for an instant or not at all) or of the frame after
    // it (at 27 s: drawn one frame late). The clip's, not the player's.
    EXPECT_GE(s.count, int(kClipSeconds / 2) - 1) << "every flash has its beep";
    EXPECT_NEAR(s.medianMs, 0, kOffsetMs);
    EXPECT_NEAR(s.firstMs, 0, kOffsetMs) << "the first beep, after the wait";
    EXPECT_NEAR(s.lastMs, 0, kOffsetMs) << "the last beep";
    EXPECT_NEAR(s.walkMs, 0,
                c.server == ClockedSoundCard::Server::PipeWire ? kPipeWireWalkMs : kWalkMs);
}

INSTANTIATE_TEST_SUITE_P(
    Media, SyncedPlayback,
    testing::Values(SyncCase{"OnTime85ms", 1.0, ClockedSoundCard::kBuffer85Ms, 0, 0},
                    SyncCase{"Slow500ppm", 0.9995, ClockedSoundCard::kBuffer85Ms, 0, 0},
                    SyncCase{"Fast500ppm", 1.0005, ClockedSoundCard::kBuffer85Ms, 0, 0},
                    SyncCase{"OnTime341ms", 1.0, ClockedSoundCard::kBuffer341Ms, 0, 0},
                    // paused between two beeps, so that none is cut in two
                    SyncCase{"PausedByTheOperator", 1.0, ClockedSoundCard::kBuffer85Ms, 0, 4000},
                    SyncCase{"PipeWireOnTime85ms", 1.0, ClockedSoundCard::kBuffer85Ms, 0, 0,
                             ClockedSoundCard::Server::PipeWire},
                    SyncCase{"PipeWireSlow500ppm", 0.9995, ClockedSoundCard::kBuffer85Ms, 0, 0,
                             ClockedSoundCard::Server::PipeWire},
                    SyncCase{"PipeWireOnTime341ms", 1.0, ClockedSoundCard::kBuffer341Ms, 0, 0,
                             ClockedSoundCard::Server::PipeWire},
                    SyncCase{"PipeWirePausedByTheOperator", 1.0, ClockedSoundCard::kBuffer85Ms, 0,
                             4000, ClockedSoundCard::Server::PipeWire},
                    SyncCase{"Paused341ms", 1.0, ClockedSoundCard::kBuffer341Ms, 0, 4000},
                    // stalled between two beeps
                    SyncCase{"ServerStall", 1.0, ClockedSoundCard::kBuffer85Ms, 5500, 0}),
    [](const testing::TestParamInfo<SyncCase>& info) { return std::string(info.param.name); });

} // namespace
