// The instant at which the local clock shows a date and time, in a zone with daylight saving
// and in one without.
#include "LocalMoment.h"
#include "ScopedTimeZone.h"

#include <gtest/gtest.h>

namespace {
// Builds a UTC date and time; seconds default to 0.
QDateTime Utc(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}
} // namespace

TEST(LocalMoment, AcrossDaylightSavingChanges)
{
    struct Case {
        const char* what;
        const char* zone;
        QDate day;
        QTime at;
        // Both are UTC; notBefore decides which showing of a repeated local time is wanted. In
        // Berlin, 2:30 on 2026-10-25 shows at 00:30 UTC in summer time and at 01:30 UTC in winter
        // time; from 23:55 the first is chosen, from 01:10 the second, and from 03:00, with both
        // passed, still the second.
        QDateTime notBefore, expected; // UTC
    } cases[] = {
        {"an ordinary winter time",
         "Europe/Berlin",
         {2026, 3, 29},
         {1, 58},
         Utc(2026, 3, 29, 0, 55),
         Utc(2026, 3, 29, 0, 58)},
        {"after the spring change",
         "Europe/Berlin",
         {2026, 3, 29},
         {3, 10},
         Utc(2026, 3, 29, 0, 55),
         Utc(2026, 3, 29, 1, 10)},
        {"skipped in spring: the change itself",
         "Europe/Berlin",
         {2026, 3, 29},
         {2, 30},
         Utc(2026, 3, 29, 0, 55),
         Utc(2026, 3, 29, 1, 0)},
        {"skipped, its first millisecond",
         "Europe/Berlin",
         {2026, 3, 29},
         {2, 0},
         Utc(2026, 3, 29, 0, 55),
         Utc(2026, 3, 29, 1, 0)},
        {"repeated in autumn: the first showing",
         "Europe/Berlin",
         {2026, 10, 25},
         {2, 30},
         Utc(2026, 10, 24, 23, 55),
         Utc(2026, 10, 25, 0, 30)},
        {"repeated, the first showing passed",
         "Europe/Berlin",
         {2026, 10, 25},
         {2, 30},
         Utc(2026, 10, 25, 1, 10),
         Utc(2026, 10, 25, 1, 30)},
        {"repeated, both passed",
         "Europe/Berlin",
         {2026, 10, 25},
         {2, 30},
         Utc(2026, 10, 25, 3, 0),
         Utc(2026, 10, 25, 1, 30)},
        {"after the autumn change",
         "Europe/Berlin",
         {2026, 10, 25},
         {3, 10},
         Utc(2026, 10, 24, 23, 55),
         Utc(2026, 10, 25, 2, 10)},
        {"a zone without changes",
         "Asia/Shanghai",
         {2026, 3, 29},
         {2, 30},
         Utc(2026, 3, 28, 12, 0),
         Utc(2026, 3, 28, 18, 30)},
        {"a time before now is not moved",
         "Asia/Shanghai",
         {2026, 5, 12},
         {9, 0},
         Utc(2026, 5, 12, 6, 30),
         Utc(2026, 5, 12, 1, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedTimeZone zone(c.zone);
        // The zone is set before notBefore is turned into local time, so the conversion uses the
        // case's zone; comparing milliseconds since the epoch ignores the result's time spec.
        const QDateTime moment = LocalMoment(c.day, c.at, c.notBefore.toLocalTime());
        // The last case shows the result is not moved to a later day: 9:00 in Shanghai is 01:00
        // UTC, even though notBefore is 06:30 UTC.
        EXPECT_EQ(moment.toMSecsSinceEpoch(), c.expected.toMSecsSinceEpoch())
            << moment.toUTC().toString(Qt::ISODate).toStdString();
    }
}
