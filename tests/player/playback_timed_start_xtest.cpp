// Timed rows on a sound card whose buffer holds 341 ms (ClockedSoundCard), with the fake clock
// keeping pace with real time: a timed insertion that interrupts the rotation (play mode 2),
// and a pre-loaded timed item (play mode 1), are heard at their begin time, not as late as the
// card's buffer. The rows before teach the player how late the card sounds (the very first
// sound of a card just started comes early: its buffer is still empty); the third row is
// listened to: its first beep (one second into the clip) at the card.
#include "CardPlaybackFixture.h"
#include "InterruptedTone.h"
#include "MediaTestHelpers.h"

#include <cstdio>

namespace {

struct TimedCase {
    const char* name;
    int mode;
    const char* play; // option.ini's Play digits
};

class PlaybackTimedStart : public CardPlaybackTest,
                           public ::testing::WithParamInterface<TimedCase> {
protected:
    PlaybackTimedStart() : CardPlaybackTest(ClockedSoundCard::kBuffer341Ms) { }
};

TEST_P(PlaybackTimedStart, ThirdTimedRowIsHeardAtItsBeginTime)
{
    // A 341 ms buffer, as a card with a long output buffer has: a row started at its begin
    // time sounds that much late. Timing belongs to the benchmark (playback_bench late and
    // insert); this margin holds on a loaded machine.
    constexpr double kMarginMs = 150;
    const TimedCase c = GetParam();
    syncClip(QStringLiteral("rotation.avi"), 30, SyncClipKind::Tone);
    syncClip(QStringLiteral("first.avi"), 2.5, SyncClipKind::BeepFlash);
    syncClip(QStringLiteral("second.avi"), 2.5, SyncClipKind::BeepFlash);
    syncClip(QStringLiteral("third.avi"), 2.5, SyncClipKind::BeepFlash);
    rotationRow("rotation.avi");
    timedRow(143005, QTime(14, 30, 5), "first.avi");
    timedRow(143010, QTime(14, 30, 10), "second.avi");
    timedRow(143015, QTime(14, 30, 15), "third.avi");
    options(c.mode, QLatin1String(c.play));
    RecordingForm& f = startForm();
    f.btn_StartClick(nullptr);
    const double begin = PaceClockUntil(QTime(14, 30, 19), QTime(14, 30, 15));
    RunEventsFor(500);

    double beep = -1;
    for (double onset : card->beepOnsets(400))
        if (onset > begin + 500) {
            beep = onset;
            break;
        }
    ASSERT_GE(beep, 0) << "the third row's beep was not heard";
    std::printf("%s: the third row's first beep %+.1f ms after its time\n", c.name,
                beep - begin - 1000);
    EXPECT_NEAR(beep - begin - 1000, 0, kMarginMs) << "the row sounds late or early";
}

INSTANTIATE_TEST_SUITE_P(Rows, PlaybackTimedStart,
                         ::testing::Values(TimedCase{"insertion", 2, "0200"},
                                           TimedCase{"timed item", 1, "0000"}),
                         [](const auto& info) {
                             return info.param.mode == 2 ? std::string("Insertion")
                                                         : std::string("TimedItem");
                         });

// An insertion over a rotation item with sound on a card with 85 ms of buffer: the rotation
// goes on where the insertion interrupted it, heard neither twice nor skipped beyond a frame,
// and the two are never heard at once.
class InsertionResume : public CardPlaybackTest { };

// Not held yet: a card that cannot take back what it holds (a pipe, some USB and network
// outputs) plays out what it held when the rotation paused, and again after the insertion.
TEST_F(InsertionResume, DISABLED_NotHeldYet_RotationGoesOnWhereItWasInterrupted)
{
    constexpr double kFrameMs = 40;
    syncClip(QStringLiteral("rotation.avi"), 30, SyncClipKind::NotchedTone);
    syncClip(QStringLiteral("insertion.avi"), 1.5, SyncClipKind::Tone);
    rotationRow("rotation.avi");
    timedRow(143005, QTime(14, 30, 5), "insertion.avi");
    options(2, QStringLiteral("0200"));
    startForm().btn_StartClick(nullptr);
    const double begin = PaceClockUntil(QTime(14, 30, 9), QTime(14, 30, 5));
    RunEventsFor(300);

    const std::optional<InterruptionHeard> heard = HearInterruption(*card, begin);
    ASSERT_TRUE(heard) << "the insertion was not heard";
    ASSERT_TRUE(heard->resumeMs) << "the rotation was not heard before and after it";
    std::printf("rotation heard again %+.1f ms from where it stopped (+ skipped, - twice)\n",
                *heard->resumeMs);
    EXPECT_NEAR(*heard->resumeMs, 0, kFrameMs) << "+: skipped, -: heard twice";
    EXPECT_EQ(heard->overlapMs, 0) << "the rotation and the insertion heard at once";
}

} // namespace
