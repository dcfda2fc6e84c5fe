#pragma once
// Sound against picture: each flash of a sync clip paired with the beep that the card played
// nearest to it. An offset above zero is sound after the picture.
#include <vector>

struct SyncOffset {
    double atMs;     // the flash, MonotonicMs
    double offsetMs; // the beep's onset less the flash
};

// Flashes without a beep within `windowMs` are left out (beeps are two seconds apart).
std::vector<SyncOffset> PairFlashesWithBeeps(const std::vector<double>& flashes,
                                             const std::vector<double>& beeps,
                                             double windowMs = 900);

struct SyncSummary {
    int count = 0;
    double medianMs = 0;
    double maxAbsMs = 0;  // the offset furthest from zero, with its sign
    double firstMs = 0;   // of the first pair
    double lastMs = 0;    // of the last pair
    // How far the sound walked from the picture over the pairs: the median offset of the last
    // third less that of the first third (a single late pair or a step moves it little), and
    // that over the time between the two, in parts per million.
    double walkMs = 0;
    double driftPpm = 0;
};

SyncSummary Summarize(const std::vector<SyncOffset>& offsets);
