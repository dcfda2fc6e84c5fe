// The instant of a reading of the local clock, across daylight-saving changes.
#include "LocalMoment.h"

#include <algorithm>
#include <vector>

namespace {

constexpr qint64 kMsPerDay = 86400000;

qint64 OffsetMsAt(qint64 instant)
{
    return qint64(QDateTime::fromMSecsSinceEpoch(instant).offsetFromUtc()) * 1000;
}

// The first instant in (from, to] whose offset differs from the one at `from`.
qint64 ChangeBetween(qint64 from, qint64 to)
{
    const qint64 before = OffsetMsAt(from);
    while (to - from > 1) {
        const qint64 middle = from + (to - from) / 2;
        if (OffsetMsAt(middle) == before)
            from = middle;
        else
            to = middle;
    }
    return to;
}

} // namespace

QDateTime LocalMoment(const QDate& day, const QTime& at, const QDateTime& notBefore)
{
    const QTime time = at.isValid() ? at : QTime(0, 0);
    // The reading in milliseconds as if it were UTC; an offset in force turns it into an
    // instant. The offsets in force a day either side cover any one change.
    const qint64 wall = QDateTime(day, time, Qt::UTC).toMSecsSinceEpoch();
    const qint64 offsets[] = {OffsetMsAt(wall - kMsPerDay), OffsetMsAt(wall + kMsPerDay)};

    std::vector<qint64> shown; // instants at which the clock shows the reading
    for (qint64 offset : offsets) {
        const qint64 instant = wall - offset;
        if (OffsetMsAt(instant) == offset
            && std::find(shown.begin(), shown.end(), instant) == shown.end())
            shown.push_back(instant);
    }
    std::sort(shown.begin(), shown.end());

    if (shown.empty()) {
        // Skipped: the clock passes the reading where it jumps over it.
        const qint64 a = wall - offsets[0], b = wall - offsets[1];
        return QDateTime::fromMSecsSinceEpoch(ChangeBetween(std::min(a, b), std::max(a, b)));
    }
    const qint64 earliest = notBefore.toMSecsSinceEpoch();
    for (qint64 instant : shown)
        if (instant >= earliest)
            return QDateTime::fromMSecsSinceEpoch(instant);
    return QDateTime::fromMSecsSinceEpoch(shown.back());
}
