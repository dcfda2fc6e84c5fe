// The schedule timers of the main window: armed with an interval, fired by the clock.
#include "Clock.h"
#include "MomentTimer.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {
class MomentTimerTest : public ::testing::Test {
protected:
    FakeClock clock{QDateTime(QDate(2026, 5, 12), QTime(14, 30, 0))};
    // Members are built in declaration order, so the clock exists before useClock and both exist
    // before the timer.
    ScopedClock useClock{clock};
    MomentTimer timer;
    int fired = 0;
    MomentTimerTest()
    {
        timer.OnTimer = [this] {
            ++fired;
            // The timer disables itself on firing, so it fires once unless a test installs another
            // handler, as KeepsFiringUntilDisabled does.
            timer.setEnabled(false);
        };
    }
};
} // namespace

TEST_F(MomentTimerTest, FiresWhenTheClockReachesTheInterval)
{
    // 3 days plus 5 s is 259205000 ms; advancing 1 ms less does not fire, and the last millisecond
    // does.
    timer.setInterval(3 * 86400000 + 5000);
    timer.setEnabled(true);
    clock.advance(3 * 86400000 + 4999);
    EXPECT_EQ(fired, 0);
    clock.advance(1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer.enabled());
    clock.advance(86400000);
    EXPECT_EQ(fired, 1);
}

TEST_F(MomentTimerTest, ClockStepsAndDisabling)
{
    timer.setInterval(60000);
    timer.setEnabled(true);
    // A jump of the wall clock well past the 60 s moment fires the timer once.
    clock.setNow(clock.now().addSecs(3600)); // the wall clock jumps past the moment
    EXPECT_EQ(fired, 1);

    timer.setEnabled(true);
    // Disabled again before its moment, the timer stays silent through 120 s.
    timer.setEnabled(false);
    clock.advance(120000);
    EXPECT_EQ(fired, 1);
}

TEST_F(MomentTimerTest, ZeroFiresOnTheNextTurnOfTheEventLoop)
{
    timer.setInterval(0);
    timer.setEnabled(true);
    EXPECT_EQ(fired, 0) << "never inside setEnabled";
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired == 1; }, 10000));
}

TEST_F(MomentTimerTest, KeepsFiringUntilDisabled)
{
    int count = 0;
    // This handler leaves the timer enabled, so each 1000 ms step fires it, giving 3.
    timer.OnTimer = [&] { ++count; };
    timer.setInterval(1000);
    timer.setEnabled(true);
    for (int i = 0; i < 3; ++i)
        clock.advance(1000);
    EXPECT_EQ(count, 3);
}
