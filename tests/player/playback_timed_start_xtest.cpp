// Timed rows on a sound card whose buffer holds 341 ms (ClockedSoundCard), with the fake clock
// keeping pace with real time: a timed insertion that interrupts the rotation (play mode 2),
// and a pre-loaded timed item (play mode 1), are heard at their begin time, not as late as the
// card's buffer. The rows before teach the player how late the card sounds (the very first
// sound of a card just started comes early: its buffer is still empty); the third row is
// listened to: its first beep (one second into the clip) at the card.
#include "CardPlaybackFixture.h"
#include "MediaTestHelpers.h"
#include "MonotonicMs.h"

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
    // Lets the fake clock keep pace with real time, in steps of a millisecond or two, until it
    // shows `until`. Returns when (MonotonicMs) it showed `mark`.
    double PaceClockUntil(const QTime& until, const QTime& mark)
    {
        const double startMs = MonotonicMs();
        const QDateTime start = clock.now();
        while (clock.now().time() < until) {
            QTest::qWait(1);
            const qint64 due = qint64(MonotonicMs() - startMs) - start.msecsTo(clock.now());
            if (due > 0)
                clock.advance(due);
        }
        return startMs + start.time().msecsTo(mark);
    }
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

} // namespace
