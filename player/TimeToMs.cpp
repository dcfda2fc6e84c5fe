/*
 * Converts schedule spans stored as day fractions into milliseconds, and measures waits to a time
 * of day with whole days added apart from the fraction.
 */
#include "TimeToMs.h"

#include <cmath>

double TimeToMs(double span)
{
    const double fraction = span - std::floor(span);
    const long long ms = std::llround(fraction * kMsPerDay);
    const long long h = ms / 3600000;
    const long long m = ms / 60000 % 60;
    const long long s = ms / 1000 % 60;
    return double(h * 3600000 + m * 60000 + s * 1000 + ms % 1000);
}

double DayFraction(const QTime& t)
{
    return t.isValid() ? t.msecsSinceStartOfDay() / kMsPerDay : 0.0;
}

double WaitUntil(const QTime& at, const QTime& now, int days)
{
    const double a = DayFraction(at);
    const double t = DayFraction(now);
    if (a >= t)
        return TimeToMs(a - t) + days * kMsPerDay;
    // With at 08:00, now 10:00 and days 1: a + 1 - t is 22/24 of a day, which gives 79200000 plus
    // zero extra days.
    return TimeToMs(a + 1 - t) + (days - 1) * kMsPerDay;
}
