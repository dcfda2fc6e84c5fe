#include "InterruptedTone.h"

#include "ClockedSoundCard.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int kToneAbove = ClockedSoundCard::kLevel; // the notched tone's peaks: 6554
constexpr int kInterruptionAbove = 11000;            // 16384
constexpr int kBothAbove = 19500;                    // up to 22938

double NotchMs(int second)
{
    return 5 + 2 * (second % 30);
}

// The stream time (mod 30 s) at which the notched tone comes back after a silence of that
// length; nothing when the silence is none of its own.
std::optional<double> StreamTimeAfterSilence(double silenceMs)
{
    const int k = int(std::lround((silenceMs - 5.5) / 2));
    if (k < 0 || k >= 30 || std::abs(silenceMs - 0.5 - NotchMs(k)) > 0.9)
        return std::nullopt;
    return k * 1000.0 + NotchMs(k);
}

// The card's time less the tone's stream time (mod 30 s), from the last of its silences
// between the two times, or the first.
std::optional<double> ToneOffset(const ClockedSoundCard& card, double fromMs, double toMs,
                                 bool last)
{
    std::optional<double> offset;
    for (const ClockedSoundCard::Silence& s : card.silencesBetween(fromMs, toMs, 3)) {
        if (const std::optional<double> stream = StreamTimeAfterSilence(s.toMs - s.fromMs)) {
            offset = s.toMs - *stream;
            if (!last)
                break;
        }
    }
    return offset;
}

} // namespace

std::optional<InterruptionHeard> HearInterruption(const ClockedSoundCard& card, double beginMs,
                                                  double lookMs)
{
    InterruptionHeard h;
    const double from = beginMs - 1000;
    h.outline = card.peaksBetween(from, beginMs + lookMs, kOutlineStepMs);
    const std::vector<int>& peaks = h.outline;
    int first = -1, last = -1;
    for (int i = 0; i < int(peaks.size()); ++i) {
        if (peaks[i] >= kInterruptionAbove) {
            if (first < 0)
                first = i;
            last = i;
        }
        if (peaks[i] >= kBothAbove)
            h.overlapMs += kOutlineStepMs;
    }
    if (first < 0)
        return std::nullopt;
    // Where silence lies between the two sounds, each is placed to the sample; else to the
    // outline's step.
    const bool gapBefore = first > 0 && peaks[first - 1] < kToneAbove;
    h.startMs = gapBefore ? card.firstSoundAfter(from + (first - 1) * kOutlineStepMs)
                          : from + first * kOutlineStepMs;
    h.stoppedMs = card.lastSoundBefore(h.startMs - 0.05);
    h.endMs = card.lastSoundBefore(from + (last + 2) * kOutlineStepMs);
    const bool gapAfter = last + 1 < int(peaks.size()) && peaks[last + 1] < kToneAbove;
    h.resumedMs =
        gapAfter ? card.firstSoundAfter(h.endMs + 0.05) : from + (last + 1) * kOutlineStepMs;
    const std::optional<double> before =
        ToneOffset(card, h.stoppedMs - 2500, h.stoppedMs + 0.05, true);
    const std::optional<double> after = ToneOffset(card, h.resumedMs, h.resumedMs + 2500, false);
    if (before && after)
        h.resumeMs = std::remainder((h.resumedMs - *after) - (h.stoppedMs - *before), 30000.0);
    return h;
}

void PrintOutline(const std::vector<int>& peaks, double fromMs)
{
    char run = 0;
    size_t start = 0;
    for (size_t i = 0; i <= peaks.size(); ++i) {
        const int p = i < peaks.size() ? peaks[i] : -1;
        const char c = p < 0                     ? 0
                       : p >= kBothAbove         ? 'B'
                       : p >= kInterruptionAbove ? 'I'
                       : p >= kToneAbove         ? 'R'
                                                 : '-';
        if (c == run)
            continue;
        if (run)
            std::printf("%c %+.0f..%+.0f  ", run, fromMs + start * kOutlineStepMs,
                        fromMs + i * kOutlineStepMs);
        run = c;
        start = i;
    }
    std::printf("\n");
}
