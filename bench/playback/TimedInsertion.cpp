// insert - a rotation item with sound, interrupted every six seconds by a timed insertion
// (play mode 2) with sound and picture, on a sound card with its own clock (ClockedSoundCard),
// in the real play window (ScreenFlashes samples its pixels). The rotation item is a notched
// tone (SyncClipKind::NotchedTone: its silences tell which stream time the card plays). The
// insertion is white with a 1 kHz tone at 0.5 from its first sample to its last (1.5 s), so
// that its sound, the rotation's, and both at once are told apart by their level. Per
// insertion:
//   sound    - its first sound at the card, less its begin time;
//   picture  - the play window turning white, less its begin time;
//   moving   - the picture moving on from its first frame (whose right half is black), less
//              its begin time;
//   stop gap - from the rotation's last sound to the insertion's first (overlap: both heard);
//   back gap - from the insertion's last sound to the rotation's first again;
//   resume   - the rotation's stream time when heard again, less where it was last heard
//              (+: skipped, -: heard twice).
// BENCH_FRAMES=1 prints each insertion's figures, BENCH_SOUND_OUTLINE=1 the sound around it.
#include "TimedInsertion.h"

#include "BenchEvents.h"
#include "BenchTiming.h"
#include "ClockedSoundCard.h"
#include "InterruptedTone.h"
#include "Mainform.h"
#include "MediaPlayer.h"
#include "MonotonicMs.h"
#include "PlayWindow.h"
#include "PlaybackFolder.h"
#include "ScreenFlashes.h"
#include "SyncClip.h"

#include <QFrame>
#include <QPushButton>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int kEverySeconds = 6;
constexpr double kInsertionSeconds = 1.5;

struct Insertion {
    double soundMs = NAN, pictureMs = NAN, movingMs = NAN, stopGapMs = NAN, backGapMs = NAN,
           resumeMs = NAN;
    double overlapMs = 0;
};

// The first flash of a play window area after an insertion's begin time, less it.
double FlashAfter(const std::vector<double>& flashes, double begin)
{
    for (double f : flashes)
        if (f > begin - 1000 && f < begin + 4000)
            return f - begin;
    return NAN;
}

Insertion Measure(const ClockedSoundCard& card, const std::vector<double>& shown,
                  const std::vector<double>& moving, double begin)
{
    Insertion m;
    m.pictureMs = FlashAfter(shown, begin);
    m.movingMs = FlashAfter(moving, begin) - 40; // its second frame
    const std::optional<InterruptionHeard> heard = HearInterruption(card, begin);
    if (!heard)
        return m;
    if (qEnvironmentVariableIsSet("BENCH_SOUND_OUTLINE"))
        PrintOutline(heard->outline, -1000);
    m.soundMs = heard->startMs - begin;
    m.stopGapMs = heard->startMs - heard->stoppedMs;
    m.overlapMs = heard->overlapMs;
    m.backGapMs = heard->resumedMs - heard->endMs;
    m.resumeMs = heard->resumeMs.value_or(NAN);
    return m;
}

void Report(const char* what, const std::vector<Insertion>& all, double Insertion::*field)
{
    std::vector<double> values;
    for (const Insertion& m : all)
        if (!std::isnan(m.*field))
            values.push_back(m.*field);
    std::printf("  %-44s %2zu of %zu: median %+7.1f, min %+7.1f, max %+7.1f\n", what, values.size(),
                all.size(), Median(values), Smallest(values), Largest(values));
}

} // namespace

void TimedInsertionBench(int insertions, const ClockedSoundCard& card)
{
    PlaybackFolder folder;
    const QString rotationLength = QString::number(kEverySeconds * insertions + 30);
    const QString made = MakeSyncClip(folder.media() + "/r.avi", kEverySeconds * insertions + 30,
                                      SyncClipKind::NotchedTone);
    if (!made.isEmpty()) {
        std::printf("no rotation clip: %s\n", qPrintable(made));
        return;
    }
    const QString insertionLength = QString::number(kInsertionSeconds);
    // White; the first frame is black on its right half, so that the play window's right
    // half turns white when the picture moves on.
    folder.ffmpegClip("i.avi",
                      "color=c=white:s=320x240:r=25:d=" + insertionLength
                          + ",drawbox=x=160:y=0:w=160:h=240:c=black:t=fill:enable='eq(n\\,0)'",
                      "aevalsrc='0.5*sin(2*PI*1000*t)':s=48000:d=" + insertionLength);
    folder.sql("INSERT INTO recycle (id, file) VALUES (0, 'r.avi');");
    const QDateTime first = QDateTime::currentDateTime().addSecs(8);
    QByteArray rows = "BEGIN;";
    std::vector<double> beginsEpochMs;
    for (int i = 0; i < insertions; ++i) {
        const QTime t = first.time().addSecs(kEverySeconds * i);
        const QTime begin(t.hour(), t.minute(), t.second());
        beginsEpochMs.push_back(double(QDateTime(first.date(), begin).toMSecsSinceEpoch()));
        rows += TimedRowSql(begin, "i.avi");
    }
    folder.sql(rows + "COMMIT;");
    folder.options(2, "0200");
    TForm1 form;
    int ended = 0;
    QObject::connect(form.IMP, &MediaPlayer::notify, [&](const MediaNotification& n) {
        if (n.mode == MediaMode::Playing && !n.failed && n.position > 0)
            ++ended;
    });
    form.btn_StartClick(nullptr);
    RunEventsUntil([&] { return form.Form2->isVisible(); }, 10000);
    RunEventsFor(300);
    const QWidget* picture = form.Form2->pnl1;
    const QPoint left(picture->width() / 4, picture->height() / 2);
    const QPoint right(picture->width() * 3 / 4, picture->height() / 2);
    ScreenFlashes screen(QRect(picture->mapToGlobal(left), QSize(4, 4)));
    ScreenFlashes moving(QRect(picture->mapToGlobal(right), QSize(4, 4)));
    if (!screen.error().isEmpty()) {
        std::printf("no screen: %s\n", qPrintable(screen.error()));
        return;
    }
    RunEventsUntil([&] { return ended >= insertions; },
                   int(beginsEpochMs.back() - RealtimeMs()) + 10000);
    RunEventsFor(3000);
    form.btn_StopClick(nullptr);

    const double monotonicLessEpoch = MonotonicMs() - RealtimeMs();
    std::vector<Insertion> all;
    const bool each = qEnvironmentVariableIsSet("BENCH_FRAMES");
    for (double epoch : beginsEpochMs) {
        all.push_back(
            Measure(card, screen.flashes(), moving.flashes(), epoch + monotonicLessEpoch));
        const Insertion& m = all.back();
        if (each)
            std::printf(
                "  sound %+.1f picture %+.1f moving %+.1f stop gap %.1f overlap %.0f back gap %.1f "
                "resume %+.1f\n",
                m.soundMs, m.pictureMs, m.movingMs, m.stopGapMs, m.overlapMs, m.backGapMs,
                m.resumeMs);
    }
    std::printf("timed insertion, %d of %d played to their end (ms):\n", ended, insertions);
    Report("first sound at the card, less its begin time", all, &Insertion::soundMs);
    Report("first picture in the play window, less it", all, &Insertion::pictureMs);
    Report("the picture moving there, less it", all, &Insertion::movingMs);
    Report("rotation's last sound to insertion's first", all, &Insertion::stopGapMs);
    Report("both heard at once", all, &Insertion::overlapMs);
    Report("insertion's last sound to rotation's first", all, &Insertion::backGapMs);
    Report("rotation heard again (+ skipped, - twice)", all, &Insertion::resumeMs);
}
