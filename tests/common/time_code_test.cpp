// Time codes and every conversion between times, week names and codes.
#include "TimeCode.h"

#include <gtest/gtest.h>

namespace {

TEST(TimeCode, CodesOfTimesAndDays)
{
    struct Case {
        int day;
        QTime time;
        int code;
    };
    const Case cases[] = {
        {0, QTime(0, 0, 0), 0},
        {1, QTime(0, 0, 0), 1000000},
        {7, QTime(23, 59, 59), 7235959},
        {0, QTime(8, 5, 9), 80509},
        {0, QTime(12, 30, 0, 999), 123000}, // fractions of a second drop
        {4, QTime(21, 15, 0), 4211500},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MakeTimeCode(c.day, c.time), c.code) << c.code;
        EXPECT_EQ(DayCodeOf(c.code), c.day);
        EXPECT_EQ(TimePartOf(c.code), TimeOfDayCode(c.time));
    }
    EXPECT_FALSE(IsWeekdayCode(235959));
    EXPECT_FALSE(IsWeekdayCode(999999));
    EXPECT_TRUE(IsWeekdayCode(1000000));
}

TEST(TimeCode, WeekNamesInDayCodeOrder)
{
    EXPECT_EQ(WeekName[0], "一周七天");
    EXPECT_EQ(WeekName[1], "星期日");
    EXPECT_EQ(WeekName[7], "星期六");
    for (int day = 0; day < 8; ++day)
        EXPECT_EQ(DayCodeOfWeekName(WeekName[day], -1), day);
    EXPECT_EQ(DayCodeOfWeekName("星期天", 1), 1); // the Sunday box's caption is no WeekName
    EXPECT_EQ(DayCodeOfWeekName("", 7), 7);
    const std::array<int, 7> blocks{2, 3, 4, 5, 6, 7, 1};
    EXPECT_EQ(WeekdayBlockOrder, blocks);
}

TEST(TimeCode, EditsKeepOrChangeTheDayPart)
{
    // Changing a start time keeps the day part.
    EXPECT_EQ(ChangedStartCode(4083000, QTime(21, 15)), 4211500);
    EXPECT_EQ(ChangedStartCode(83000, QTime(21, 15)), 211500);
    // A stored row's week: any text that is not a weekday name counts as Saturday.
    EXPECT_EQ(ChangedWeekCode("星期五", QTime(8, 30)), 6083000);
    EXPECT_EQ(ChangedWeekCode("星期二", QTime(8, 30)), 3083000);
    EXPECT_EQ(ChangedWeekCode("星期天", QTime(8, 30)), 7083000);
    EXPECT_EQ(ChangedWeekCode("一周七天", QTime(8, 30)), 7083000);
    // A slot's week: "一周七天" is every day, any other text counts as Sunday.
    EXPECT_EQ(EditedSlotCode("星期五", QTime(10, 0)), 6100000);
    EXPECT_EQ(EditedSlotCode("一周七天", QTime(10, 0)), 100000);
    EXPECT_EQ(EditedSlotCode("whatever", QTime(10, 0)), 1100000);
}

TEST(TimeCode, PresentMomentAndDayOfWeek)
{
    const QDate sunday(2024, 3, 3), saturday(2024, 3, 9);
    EXPECT_EQ(DayOfWeek(sunday), 1);
    EXPECT_EQ(DayOfWeek(saturday), 7);
    const QDateTime now(QDate(2024, 3, 6), QTime(17, 0, 5)); // a Wednesday
    EXPECT_EQ(PresentCode(now, false), 170005);
    EXPECT_EQ(PresentCode(now, true), 4170005);
}

} // namespace
