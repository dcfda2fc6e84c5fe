// The pixels a rolling caption is due to move at a tick of its timer.
#include "CaptionPace.h"

#include <limits>

void CaptionPace::start(qint64 nowMs)
{
    startMs_ = nowMs;
    moved_ = 0;
    intervalMs_ = 0; // taken from the first tick
}

int CaptionPace::due(qint64 nowMs, int intervalMs)
{
    if (intervalMs <= 0)
        return 1;
    if (intervalMs_ == 0) {
        intervalMs_ = intervalMs;
    } else if (intervalMs != intervalMs_) {
        start(nowMs);
        intervalMs_ = intervalMs;
        return 0;
    }
    const qint64 pixels = qMax<qint64>(0, (nowMs - startMs_) / intervalMs - moved_);
    moved_ += pixels;
    return int(qMin<qint64>(pixels, std::numeric_limits<int>::max()));
}
