/*
 * Converts between times, week names and play-list time codes; every conversion builds on
 * TimeOfDayCode and MakeTimeCode.
 */
#include "TimeCode.h"

int TimeOfDayCode(const QTime& t)
{
    return t.hour() * 10000 + t.minute() * 100 + t.second();
}

int MakeTimeCode(int dayCode, const QTime& t)
{
    return dayCode * 1000000 + TimeOfDayCode(t);
}

int DayCodeOfWeekName(const QString& text, int fallback)
{
    for (int day = 0; day < int(WeekName.size()); ++day)
        if (WeekName[day] == text)
            return day;
    return fallback;
}

int DayOfWeek(const QDate& d)
{
    // Sunday 7 becomes 7 % 7 + 1 = 1, Monday 1 becomes 2, and Saturday 6 becomes 7.
    return d.dayOfWeek() % 7 + 1; // Qt counts Monday 1 .. Sunday 7
}

int EditedSlotCode(const QString& week, const QTime& end)
{
    // "星期一" with 08:00:00 gives 2 × 1000000 + 80000 = 2080000; an unknown text falls back to
    // Sunday 1, and "一周七天" gives day 0.
    return MakeTimeCode(DayCodeOfWeekName(week, 1), end);
}

int ChangedStartCode(int oldCode, const QTime& newStart)
{
    return DayCodeOf(oldCode) * 1000000 + TimeOfDayCode(newStart);
}

int ChangedWeekCode(const QString& week, const QTime& begin)
{
    const int day = DayCodeOfWeekName(week, 7);
    // The fallback 7 and the mapping of 0 to 7 both give Saturday, so "一周七天" and unknown texts end
    // on day 7.
    return MakeTimeCode(day == 0 ? 7 : day, begin);
}

int PresentCode(const QDateTime& now, bool weekdayList)
{
    // An every-day list compares only HHMMSS, so the day part is left out.
    return weekdayList ? MakeTimeCode(DayOfWeek(now.date()), now.time())
                       : TimeOfDayCode(now.time());
}
