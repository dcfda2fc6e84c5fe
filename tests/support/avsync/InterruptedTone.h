#pragma once
// What a sound card played while an item with a notched tone (SyncClipKind::NotchedTone, at
// 0.2 of full scale) was interrupted by another item with a louder sound (a tone at 0.5, as
// SyncClipKind::Tone): when the interrupting sound began and ended, when the notched tone was
// last heard before it and first heard after it, how long both sounded at once, and whether
// the notched tone went on where it was (its silences tell its stream time).
#include <optional>
#include <vector>

class ClockedSoundCard;

struct InterruptionHeard {
    double stoppedMs = 0; // the notched tone's last sound before the interruption (MonotonicMs)
    double startMs = 0;   // the interrupting sound's first sample
    double endMs = 0;     // and its last
    double resumedMs = 0; // the notched tone's first sound after it
    double overlapMs = 0; // both sounded at once
    // Its stream time when heard again less where it was last heard: + skipped, - heard twice.
    // Nothing when no silence of its own was heard within 2.5 s on either side.
    std::optional<double> resumeMs;
    std::vector<int> outline; // peaks of every kOutlineStepMs from `beginMs` - 1000
};

constexpr double kOutlineStepMs = 2; // more than half a period of the tone's 440 Hz

// The interruption heard from a second before `beginMs` to `lookMs` after it; nothing when no
// interrupting sound was heard then.
std::optional<InterruptionHeard> HearInterruption(const ClockedSoundCard& card, double beginMs,
                                                  double lookMs = 4500);
// The outline as runs of one level from `fromMs` on: R the notched tone, I the interrupting
// sound, B both, - silence.
void PrintOutline(const std::vector<int>& peaks, double fromMs);
