// The main window's rotation on the system sinks, on a sound card with its own clock and
// 85 ms of buffer (ClockedSoundCard), as the audience sees and hears it: an MPEG program
// stream that waited pre-loaded while the item before it played keeps its beeps with the
// flashes of its picture in the play window; sound-only items that follow each other are
// each heard to their last sample, the next one taking over when the last sound is out; and a
// rotation item paused for a timed insertion is heard once, none of it twice. On
// PulseAudio and on PipeWire's PulseAudio server.
#include "CardPlaybackFixture.h"
#include "MediaTestHelpers.h"
#include "MonotonicMs.h"
#include "ScreenFlashes.h"
#include "SyncClip.h"
#include "SyncOffsets.h"

#include <QDir>
#include <QGuiApplication>
#include <algorithm>
#include <memory>

namespace {

class PlaybackSync : public CardPlaybackTest,
                     public testing::WithParamInterface<ClockedSoundCard::Server> {
protected:
    PlaybackSync() : CardPlaybackTest(ClockedSoundCard::kBuffer85Ms, GetParam()) { }
};

TEST_P(PlaybackSync, PreloadedProgramStreamKeepsSoundWithPicture)
{
    constexpr double kSyncSeconds = 16;
    syncClip(QStringLiteral("first.wav"), 3, SyncClipKind::Tone);
    syncClip(QStringLiteral("sync.mpg"), kSyncSeconds, SyncClipKind::BeepFlash);
    rotationRow("first.wav");
    rotationRow("sync.mpg");
    options(3);
    RecordingForm& f = startForm();
    f.btn_StartClick(nullptr);
    ASSERT_TRUE(waitFor([&] { return f.Form2->isVisible(); }, 10000));
    QWidget* picture = f.Form2->pnl1;
    const QPoint centre = picture->mapToGlobal(picture->rect().center());
    ScreenFlashes screen(QRect(centre, QSize(4, 4)));
    ASSERT_EQ(screen.error(), QString());
    ASSERT_TRUE(waitFor([&] { return stopped(); }, 60000)) << "the list ends after it";
    RunEventsFor(600);

    const SyncSummary s = Summarize(PairFlashesWithBeeps(screen.flashes(), card->beepOnsets()));
    std::printf("pre-loaded .mpg: %d pairs, median %+.1f ms, max %+.1f ms, walk %+.1f ms\n",
                s.count, s.medianMs, s.maxAbsMs, s.walkMs);
    EXPECT_GE(s.count, int(kSyncSeconds / 2) - 2) << "flashes with their beeps";
    EXPECT_NEAR(s.medianMs, 0, 30) << "sound against picture (+: sound late)";
    // On PipeWire the sink's clock moves in steps of the server's cycle: single frames come up
    // to 25 ms further either side.
    const double furthestMs = GetParam() == ClockedSoundCard::Server::PipeWire ? 85 : 60;
    EXPECT_NEAR(s.maxAbsMs, 0, furthestMs) << "the flash furthest from its beep";
}

TEST_P(PlaybackSync, SoundOnlyItemsAreHeardToTheirLastSample)
{
    // Two tones back to back: heard together as long as both, less nothing cut at the
    // boundary or the end (a gap between them only adds).
    constexpr double kToneMs = 2000;
    syncClip(QStringLiteral("a.wav"), kToneMs / 1000, SyncClipKind::Tone);
    syncClip(QStringLiteral("b.mp3"), kToneMs / 1000, SyncClipKind::Tone);
    rotationRow("a.wav");
    rotationRow("b.mp3");
    options(3);
    RecordingForm& f = startForm();
    const double started = MonotonicMs();
    f.btn_StartClick(nullptr);
    ASSERT_TRUE(waitFor([&] { return stopped(); }, 30000)) << "the list ends after them";
    RunEventsFor(600);

    const double first = card->firstSoundAfter(started);
    ASSERT_GE(first, 0) << "no sound at the card";
    const double last = card->lastSoundBefore(MonotonicMs());
    std::printf("two tones of %.0f ms heard for %.0f ms from the first sound to the last\n",
                kToneMs, last - first);
    EXPECT_GE(last - first, 2 * kToneMs - 25) << "sound cut off at the boundary or the end";
}

INSTANTIATE_TEST_SUITE_P(Player, PlaybackSync,
                         testing::Values(ClockedSoundCard::Server::PulseAudio,
                                         ClockedSoundCard::Server::PipeWire),
                         [](const testing::TestParamInfo<ClockedSoundCard::Server>& info) {
                             return std::string(info.param == ClockedSoundCard::Server::PipeWire
                                                    ? "PipeWire"
                                                    : "PulseAudio");
                         });

TEST_P(PlaybackSync, RotationPausedForAnInsertionIsHeardOnce)
{
    // A rotation tone of 3 s, paused about a second in by a timed insertion of 1 s and played
    // on after it, then a silent item: the card plays out what it held at the pause, and the
    // rotation goes on after that, so that 4 s of tone are heard in all, none of it twice.
    syncClip(QStringLiteral("r.wav"), 3, SyncClipKind::Tone);
    syncClip(QStringLiteral("s.avi"), 0.9, SyncClipKind::BeepFlash); // ends before its beep
    syncClip(QStringLiteral("i.wav"), 1, SyncClipKind::Tone);
    rotationRow("r.wav");
    rotationRow("s.avi");
    timedRow(143010, QTime(14, 30, 10), "i.wav"); // the fixture's clock starts at 14:30:00
    options(2, "0200");
    RecordingForm& f = startForm();
    const double started = MonotonicMs();
    f.btn_StartClick(nullptr);
    RunEventsFor(1000);
    clock.advance(10000);
    ASSERT_TRUE(waitFor([&] { return f.FCurrentPlayer == 3; }, 5000)) << "the insertion plays";
    ASSERT_TRUE(waitFor([&] { return std::ranges::count(titles, QStringLiteral("s.avi")) > 0; },
                        20000))
        << "the rotation goes on to its next item";
    const double silentItem = MonotonicMs();
    RunEventsFor(500);
    f.btn_StopClick(nullptr);

    const double first = card->firstSoundAfter(started);
    ASSERT_GE(first, 0) << "no sound at the card";
    const double last = card->lastSoundBefore(silentItem + 400);
    const double heard = last - first - card->silenceMsBetween(first, last);
    std::printf("rotation of 3000 ms paused for an insertion of 1000 ms: %.0f ms of tone heard\n",
                heard);
    EXPECT_NEAR(heard, 4000, 25) << "sound heard twice or lost around the pause";
}

} // namespace
