#pragma once
// The pace of a rolling caption: one pixel every interval milliseconds, counted from the moment
// it starts to move. Each tick of its timer moves it by the pixels due since then less those
// already moved, so a tick that comes late moves it further and the caption keeps its speed
// whatever the load; a tick that comes early moves it not at all.
#include <QtGlobal>

class CaptionPace {
public:
    // The caption starts (or goes on) moving from its present place at nowMs.
    void start(qint64 nowMs);
    // The pixels to move at a tick at nowMs. A new interval counts from this tick on. An
    // interval of 0 or below (a timer that fires on every turn of the event loop) moves one
    // pixel per tick.
    int due(qint64 nowMs, int intervalMs);

private:
    qint64 startMs_ = 0;
    qint64 moved_ = 0;
    int intervalMs_ = 0;
};
