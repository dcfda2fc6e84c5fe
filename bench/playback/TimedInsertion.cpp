// insert - a rotation item with sound, interrupted every six seconds by a timed insertion
// (play mode 2) with sound and picture, on a sound card with its own clock (ClockedSoundCard),
// in the real play window (ScreenFlashes samples its pixels). The rotation item is black with
// a steady 440 Hz tone at 0.2 of full scale that falls silent at the start of every second k
// for 5 + 2 (k mod 30) ms: each silence heard tells which stream time the card plays then. The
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
#include "Mainform.h"
#include "MediaPlayer.h"
#include "MonotonicMs.h"
#include "PlayWindow.h"
#include "PlaybackFolder.h"
#include "ScreenFlashes.h"

#include <QFrame>
#include <QPushButton>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int kEverySeconds = 6;
constexpr double kInsertionSeconds = 1.5;
constexpr double kStepMs = 2; // the outline of the sound: longer than half a period of 440 Hz
constexpr int kRotationAbove = ClockedSoundCard::kLevel; // its peaks: 6554
constexpr int kInsertionAbove = 11000;                   // 16384
constexpr int kBothAbove = 19500;                        // up to 22938

double NotchMs(int second)
{
    return 5 + 2 * (second % 30);
}

// The stream time (mod 30 s) at which the rotation's sound comes back after a silence of that
// length; nothing when the silence is none of its own.
std::optional<double> StreamTimeAfterSilence(double silenceMs)
{
    const int k = int(std::lround((silenceMs - 5.5) / 2));
    if (k < 0 || k >= 30 || std::abs(silenceMs - 0.5 - NotchMs(k)) > 0.9)
        return std::nullopt;
    return k * 1000.0 + NotchMs(k);
}

// Runs of one level in the outline, from `fromMs` on: R the rotation, I the insertion, B both,
// - silence.
void PrintOutline(const std::vector<int>& peaks, double fromMs)
{
    char run = 0;
    size_t start = 0;
    for (size_t i = 0; i <= peaks.size(); ++i) {
        const int p = i < peaks.size() ? peaks[i] : -1;
        const char c = p < 0                  ? 0
                       : p >= kBothAbove      ? 'B'
                       : p >= kInsertionAbove ? 'I'
                       : p >= kRotationAbove  ? 'R'
                                              : '-';
        if (c == run)
            continue;
        if (run)
            std::printf("%c %+.0f..%+.0f  ", run, fromMs + start * kStepMs, fromMs + i * kStepMs);
        run = c;
        start = i;
    }
    std::printf("\n");
}

struct Insertion {
    double soundMs = NAN, pictureMs = NAN, movingMs = NAN, stopGapMs = NAN, backGapMs = NAN,
           resumeMs = NAN;
    double overlapMs = 0;
};

// The card's time less the rotation's stream time (mod 30 s), from the last of its silences
// before `beforeMs` or the first after `afterMs`.
std::optional<double> RotationOffset(const ClockedSoundCard& card, double fromMs, double toMs,
                                     bool last)
{
    const std::vector<ClockedSoundCard::Silence> silences = card.silencesBetween(fromMs, toMs, 3);
    std::optional<double> offset;
    for (const ClockedSoundCard::Silence& s : silences) {
        if (const std::optional<double> stream = StreamTimeAfterSilence(s.toMs - s.fromMs)) {
            offset = s.toMs - *stream;
            if (!last)
                break;
        }
    }
    return offset;
}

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
    const double from = begin - 1000;
    const std::vector<int> peaks = card.peaksBetween(from, begin + 4500, kStepMs);
    int first = -1, last = -1;
    for (int i = 0; i < int(peaks.size()); ++i) {
        if (peaks[i] >= kInsertionAbove) {
            if (first < 0)
                first = i;
            last = i;
        }
        if (peaks[i] >= kBothAbove)
            m.overlapMs += kStepMs;
    }
    if (qEnvironmentVariableIsSet("BENCH_SOUND_OUTLINE"))
        PrintOutline(peaks, from - begin);
    m.pictureMs = FlashAfter(shown, begin);
    m.movingMs = FlashAfter(moving, begin) - 40; // its second frame
    if (first < 0)
        return m;
    const double start = card.firstSoundAfter(from + (first - 1) * kStepMs);
    const bool gapBefore = first > 0 && peaks[first - 1] < kRotationAbove;
    const double insertionStart = gapBefore ? start : from + first * kStepMs;
    m.soundMs = insertionStart - begin;
    const double stopped = card.lastSoundBefore(insertionStart - 0.05);
    m.stopGapMs = insertionStart - stopped;
    const double insertionEnd = card.lastSoundBefore(from + (last + 2) * kStepMs);
    const bool gapAfter = last + 1 < int(peaks.size()) && peaks[last + 1] < kRotationAbove;
    const double resumed =
        gapAfter ? card.firstSoundAfter(insertionEnd + 0.05) : from + (last + 1) * kStepMs;
    m.backGapMs = resumed - insertionEnd;
    // Where the rotation was last heard and where it was heard again, in stream time.
    const std::optional<double> before = RotationOffset(card, begin - 2500, stopped + 0.05, true);
    const std::optional<double> after = RotationOffset(card, resumed, resumed + 2500, false);
    if (before && after) {
        double resume = (resumed - *after) - (stopped - *before);
        resume = std::remainder(resume, 30000.0);
        m.resumeMs = resume;
    }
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
    folder.ffmpegClip("r.avi", "color=c=black:s=320x240:r=25:d=" + rotationLength,
                      "aevalsrc='0.2*sin(2*PI*440*t)*gte(mod(t\\,1)\\,"
                      "(5+2*mod(floor(t)\\,30))/1000)':s=48000:d="
                          + rotationLength);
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
