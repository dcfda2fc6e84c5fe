#pragma once
// Time spans of the schedule as the lists store them: a fraction of a day (a date/time
// double), turned into milliseconds. The spans decide which day a row or a slot falls on;
// the schedule timers themselves are armed for that day's local moment (LocalMoment).
#include <QTime>

inline constexpr double kMsPerDay = 86400000.0;

// A span below one day in milliseconds: the span decoded as a time of day into hours,
// minutes, seconds and milliseconds (rounded to the nearest millisecond). Whole days in the
// span are dropped; callers add them as 86400000 each.
double TimeToMs(double span);

// A time of day as a fraction of a day.
double DayFraction(const QTime& t);

// Milliseconds from `now` to the time of day `at`, `days` days on. A time before `now`
// counts from its occurrence tomorrow, which is one of the days: with days 0 it comes out
// negative, the time having passed today.
double WaitUntil(const QTime& at, const QTime& now, int days);
