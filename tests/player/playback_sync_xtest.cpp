// The main window's rotation on the system sinks, on a sound card with its own clock and
// 85 ms of buffer (ClockedSoundCard), as the audience sees and hears it: an MPEG program
// stream that waited pre-loaded while the item before it played keeps its beeps with the
// flashes of its picture in the play window; and sound-only items that follow each other are
// each heard to their last sample, the next one taking over when the last sound is out. On
// PulseAudio and on PipeWire's PulseAudio server.
#include "CardPlaybackFixture.h"
#include "MediaTestHelpers.h"
#include "MonotonicMs.h"
#include "ScreenFlashes.h"
#include "SyncClip.h"
#include "SyncOffsets.h"

#include <QDir>
#include <QGuiApplication>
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

} // namespace
