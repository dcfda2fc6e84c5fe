// The clock in force, the fake clock that tests step, and the system clock's step watch.
#include "Clock.h"
#include "ScopedTimeZone.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QDateTime noon(QDate(2024, 5, 6), QTime(12, 0));

TEST(ClockTest, SystemClockIsLocalTime)
{
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = currentClock().now();
    EXPECT_EQ(now.timeSpec(), Qt::LocalTime);
    EXPECT_LE(before.msecsTo(now), 5000);
    EXPECT_GE(before.msecsTo(now), 0);
    const qint64 steady = currentClock().monotonicMs();
    EXPECT_GE(currentClock().monotonicMs(), steady);
}

TEST(ClockTest, ScopedClocksNestAndRestore)
{
    Clock& system = currentClock();
    {
        FakeClock outer(noon);
        ScopedClock useOuter(outer);
        EXPECT_EQ(&currentClock(), &outer);
        {
            FakeClock inner(noon);
            ScopedClock useInner(inner);
            EXPECT_EQ(&currentClock(), &inner);
        }
        EXPECT_EQ(&currentClock(), &outer);
    }
    EXPECT_EQ(&currentClock(), &system);
}

TEST(ClockTest, FakeClockAdvancesAndSteps)
{
    FakeClock clock(noon);
    QSignalSpy advanced(&clock, &Clock::advanced);
    QSignalSpy stepped(&clock, &Clock::stepped);

    clock.advance(1500);
    EXPECT_EQ(clock.now(), noon.addMSecs(1500));
    EXPECT_EQ(clock.monotonicMs(), 1500);
    EXPECT_EQ(advanced.count(), 1);
    EXPECT_EQ(stepped.count(), 0);

    // A jump of the wall clock leaves the steady count alone.
    clock.setNow(noon.addDays(-1));
    EXPECT_EQ(clock.now(), noon.addDays(-1));
    EXPECT_EQ(clock.monotonicMs(), 1500);
    EXPECT_EQ(stepped.count(), 1);
}

TEST(ClockTest, FakeClockPassesDaylightSavingInLocalTime)
{
    ScopedTimeZone berlin("Europe/Berlin");
    // Clocks go from 02:00 to 03:00 on that night: two minutes after 01:59 it is 03:01.
    FakeClock clock(QDateTime(QDate(2024, 3, 31), QTime(1, 59)));
    clock.advance(2 * 60 * 1000);
    EXPECT_EQ(clock.now().time(), QTime(3, 1));
    EXPECT_EQ(clock.now().timeSpec(), Qt::LocalTime);
}

TEST(ClockTest, SystemClockReportsNoStepWhileTheWallClockRuns)
{
    QSignalSpy stepped(&currentClock(), &Clock::stepped);
    QTest::qWait(2500); // two checks of the step watch
    EXPECT_EQ(stepped.count(), 0);
}

} // namespace
