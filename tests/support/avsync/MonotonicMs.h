#pragma once
// Milliseconds on CLOCK_MONOTONIC: the one time base of the sound card, the screen sampler and
// the tests (std::chrono::steady_clock is the same clock).
#include <time.h>

inline double MonotonicMs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}
