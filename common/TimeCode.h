#pragma once
// Time codes of the play lists: a day code (0 every day, 1 Sunday .. 7 Saturday) times
// 1000000 plus the time of day read as the number HHMMSS. Every conversion that the list
// manager and the player make between times, week names and codes is here.
#include <QDate>
#include <QString>
#include <QTime>
#include <array>

// The week texts stored in the database, indexed by day code, always in this form whatever
// the interface language.
inline const std::array<QString, 8> WeekName = {
    QStringLiteral("一周七天"), QStringLiteral("星期日"), QStringLiteral("星期一"),
    QStringLiteral("星期二"),   QStringLiteral("星期三"), QStringLiteral("星期四"),
    QStringLiteral("星期五"),   QStringLiteral("星期六")};

// The order in which a weekday list is written: Monday's block first, Sunday's last.
inline constexpr std::array<int, 7> WeekdayBlockOrder = {2, 3, 4, 5, 6, 7, 1};

// The time of day as HHMMSS read as an integer (leading zeros drop, fractions of a second
// are dropped): 08:05:09 gives 80509, 00:00:00 gives 0.
int TimeOfDayCode(const QTime& t);
// dayCode × 1000000 + TimeOfDayCode(t).
int MakeTimeCode(int dayCode, const QTime& t);
// The day code of a WeekName text, else the fallback.
int DayCodeOfWeekName(const QString& text, int fallback);

// Splitting a code.
inline int DayCodeOf(int code)
{
    return code / 1000000;
}
inline int TimePartOf(int code)
{
    return code % 1000000;
}
// A code of a weekday list (a smallest index of 1000000 or more marks a weekday list).
inline bool IsWeekdayCode(int code)
{
    return code > 999999;
}

// The day of the week of a date, numbered 1 Sunday to 7 Saturday like the day codes.
int DayOfWeek(const QDate& d);

// A slot whose week or end was edited: Sunday for a text that is not one of the eight
// week names, 0 for "一周七天".
int EditedSlotCode(const QString& week, const QTime& end);
// A stored timed row whose start changed: the day part stays.
int ChangedStartCode(int oldCode, const QTime& newStart);
// A stored timed row whose week changed: Saturday for any text that is not one of the
// seven weekday names ("一周七天" included).
int ChangedWeekCode(const QString& week, const QTime& begin);
// The player's present moment: the time part alone for an every-day list, with today's
// day code for a weekday list.
int PresentCode(const QDateTime& now, bool weekdayList);
