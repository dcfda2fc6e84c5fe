// The computations of the schedule: spans in milliseconds, when timed rows fall due, and
// which time slot plays.
#include "NextTimedRow.h"
#include "SlotChoice.h"
#include "TimeToMs.h"

#include <gtest/gtest.h>

namespace {
// Builds a time of day; the milliseconds default to 0, so most cases below are whole seconds.
QTime T(int h, int m, int s, int ms = 0)
{
    return QTime(h, m, s, ms);
}
// Milliseconds in a day (24 × 3600 × 1000), kept as a double because the waits are doubles.
constexpr double kDay = 86400000.0;
// The day numbers that weekday rows and slots carry in their millions digit. For example, 4143000
// is Wednesday 14:30:00, and a value below 1000000 is an every-day one.
constexpr int kSunday = 1, kMonday = 2, kWednesday = 4;
} // namespace

TEST(TimeToMs, SpansBelowOneDay)
{
    EXPECT_EQ(TimeToMs(0.0), 0.0);
    // 1 h 2 min 3 s 4 ms gives 3600000 + 120000 + 3000 + 4 = 3723004.
    EXPECT_EQ(TimeToMs(DayFraction(T(1, 2, 3, 4))), 3723004.0);
    EXPECT_EQ(TimeToMs(DayFraction(T(23, 59, 59, 999))), 86399999.0);
    // 0.4 ms past noon rounds to noon exactly.
    EXPECT_EQ(TimeToMs(0.5 + 0.4 / kDay), 43200000.0) << "rounded to the millisecond";
}

TEST(WaitUntil, TodayOrFromTomorrow)
{
    EXPECT_EQ(WaitUntil(T(14, 30, 10), T(14, 30, 0), 0), 10000.0);
    EXPECT_EQ(WaitUntil(T(14, 30, 10), T(14, 30, 0), 2), 10000.0 + 2 * kDay);
    // A target ten seconds before now, put one day ahead, is a day less 10000 ms.
    EXPECT_EQ(WaitUntil(T(14, 29, 50), T(14, 30, 0), 1), kDay - 10000.0);
    EXPECT_LT(WaitUntil(T(14, 29, 50), T(14, 30, 0), 0), 0.0) << "passed today";
}

TEST(DaysAheadOfRow, EveryDayAndWeekdayLists)
{
    struct Case {
        int index, present, days;
    } cases[] = {
        {143010, 143000, 0},   {143000, 143000, 0},   {142959, 143000, 1},   // every day
        {4143010, 4143000, 0}, {4143000, 4143000, 7}, {4142959, 4143000, 7}, // today
        {5090000, 4143000, 1}, {2090000, 4143000, 5}, {1235959, 7235959, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DaysAheadOfRow(c.index, c.present), c.days) << c.index << " at " << c.present;
}

TEST(WaitForRow, NextOccurrence)
{
    // Every-day rows: today, or tomorrow once passed.
    RowWait w = WaitForRow(143010, T(14, 30, 10), T(14, 30, 0), kWednesday);
    EXPECT_EQ(w.ms, 10000.0);
    EXPECT_EQ(w.daysShown, 0);
    w = WaitForRow(90000, T(9, 0, 0), T(14, 30, 0), kWednesday);
    // 9:00 is 5.5 hours before 14:30, so the wait is a day less 19800000 ms.
    EXPECT_EQ(w.ms, kDay - 5.5 * 3600000);
    EXPECT_EQ(w.daysShown, 1);
    // Weekday rows: the row's day, a week on when it is today and passed.
    w = WaitForRow(4090000, T(9, 0, 0), T(14, 30, 0), kWednesday);
    EXPECT_EQ(w.daysShown, 7);
    EXPECT_EQ(w.ms, 7 * kDay - 5.5 * 3600000);
    w = WaitForRow(2090000, T(9, 0, 0), T(14, 30, 0), kWednesday);
    EXPECT_EQ(w.daysShown, 5);
    EXPECT_EQ(w.ms, 5 * kDay - 5.5 * 3600000);
    w = WaitForRow(4150000, T(15, 0, 0), T(14, 30, 0), kWednesday);
    EXPECT_EQ(w.daysShown, 0);
    // Wednesday 15:00 seen at Wednesday 14:30 is 30 minutes later, which is 1800000 ms.
    EXPECT_EQ(w.ms, 1800000.0);
    // Exactly due: a wait of 0.
    EXPECT_EQ(WaitForRow(143000, T(14, 30, 0), T(14, 30, 0), kWednesday).ms, 0.0);
}

TEST(ChooseSlotId, EveryDayAndWeekdaySlots)
{
    // Every-day slots ending 10:00 and 16:00, a weekday slot ending Monday 09:00.
    auto choose = [](int hhmmss, int dayOfWeek) {
        // Two seconds past the given time. The daily slot is the next of 10:00 and 16:00, wrapping
        // to 10:00 after 16:00. The weekly slot is always Monday 09:00.
        const int moment = hhmmss + 2;
        const std::optional<int> daily = moment < 100000   ? 100000
                                         : moment < 160000 ? 160000
                                                           : 100000;
        std::optional<int> weekly = 2090000;
        return ChooseSlotId(daily, weekly, dayOfWeek * 1000000 + moment, dayOfWeek);
    };
    EXPECT_EQ(choose(170000, kSunday), 2090000) << "tomorrow 09:00 comes before 10:00";
    EXPECT_EQ(choose(80000, kMonday), 100000);
    EXPECT_EQ(choose(120000, kSunday), 160000) << "a daily slot still ends today";
    EXPECT_EQ(choose(170000, kWednesday), 100000) << "the weekly slot is days away";

    // With no slot of either kind, 0 is returned.
    EXPECT_EQ(ChooseSlotId(std::nullopt, std::nullopt, 143002, kSunday), 0);
    EXPECT_EQ(ChooseSlotId(150000, std::nullopt, 143002, kSunday), 150000);
    EXPECT_EQ(ChooseSlotId(std::nullopt, 3150000, 1143002, kSunday), 3150000);
}

TEST(SlotDaysAhead, EveryDayAndWeekdaySlots)
{
    // The present 14:30:03 is matched against the slot's time and against Wednesday for its day.
    // An earlier every-day time moves 1 day ahead, and an earlier Wednesday time moves 7 days
    // ahead.
    EXPECT_EQ(SlotDaysAhead(150000, kWednesday, 143003), 0);
    EXPECT_EQ(SlotDaysAhead(100000, kWednesday, 143003), 1);
    EXPECT_EQ(SlotDaysAhead(4150000, kWednesday, 143003), 0);
    EXPECT_EQ(SlotDaysAhead(4100000, kWednesday, 143003), 7);
    EXPECT_EQ(SlotDaysAhead(2100000, kWednesday, 143003), 5);
    EXPECT_EQ(SlotDaysAhead(5100000, kWednesday, 143003), 1);
}
