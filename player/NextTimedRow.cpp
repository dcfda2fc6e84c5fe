/*
 * Counts whole days to a timed row's next occurrence, wrapping day codes modulo a week. WaitForRow
 * passes the days to WaitUntil.
 */
#include "NextTimedRow.h"

#include "TimeCode.h"
#include "TimeToMs.h"

int DaysAheadOfRow(int index, int present)
{
    if (present <= 999999)
        return index < present ? 1 : 0;
    // Today day 4, row day 2: 2 − 4 = −2, and adding 7 gives 5 days.
    int d = DayCodeOf(index) - DayCodeOf(present);
    if (d < 0)
        d += 7;
    if (d == 0 && index <= present)
        d = 7;
    return d;
}

RowWait WaitForRow(int index, const QTime& begin, const QTime& now, int dayOfWeek)
{
    const bool passed = begin < now;
    int days = passed ? 1 : 0;
    if (IsWeekdayCode(index)) {
        days = DayCodeOf(index) - dayOfWeek;
        if (days < 0)
            days += 7;
        if (days == 0 && passed)
            days = 7;
    }
    return {WaitUntil(begin, now, days), days};
}
