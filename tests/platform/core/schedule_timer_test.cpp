// The schedule timer against a fake clock that the tests step, and once against the real one.
#include "Clock.h"
#include "ScheduleTimer.h"
#include "ScopedTimeZone.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The fixed start of the fake clock; every moment in these tests is an offset from it, so the
// expected times compare exactly.
const QDateTime noon(QDate(2024, 5, 6), QTime(12, 0));

class ScheduleTimerTest : public ::testing::Test {
protected:
    // The handler counts events and records the fake clock's time at the call, so tests can check
    // that the timer ran at its moment and not later.
    ScheduleTimerTest()
    {
        timer.OnTimer = [this] {
            ++events;
            firedAt = clock.now();
        };
    }

    // Members are built in declaration order, so the clock and useClock exist before the timer is
    // constructed; moving the timer above them would construct it first.
    FakeClock clock{noon};
    ScopedClock useClock{clock};
    ScheduleTimer timer;
    int events = 0;
    QDateTime firedAt;
};

TEST_F(ScheduleTimerTest, FiresOnceWhenTheClockReachesTheMoment)
{
    int signals_ = 0;
    QObject::connect(&timer, &ScheduleTimer::timeout, [&] { ++signals_; });
    timer.armIn(5000);
    EXPECT_EQ(timer.moment(), noon.addMSecs(5000));
    // 4999 ms leaves the timer one millisecond short of noon + 5000, so it must still be armed.
    clock.advance(4999);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(timer.isArmed());
    // The last millisecond reaches the moment exactly, and the handler and the timeout signal each
    // run once within this advance.
    clock.advance(1);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(signals_, 1);
    EXPECT_EQ(firedAt, noon.addMSecs(5000));
    EXPECT_FALSE(timer.isArmed());
    clock.advance(60000);
    // Runs the event loop so that any queued call could arrive; the count staying at 1 shows the
    // timer fires once only.
    QTest::qWait(10);
    EXPECT_EQ(events, 1);
}

TEST_F(ScheduleTimerTest, FiresWhenTheClockIsSetPastTheMoment)
{
    timer.arm(noon.addSecs(3600));
    // A jump well past the moment fires inside setNow, with no turn of the event loop.
    clock.setNow(noon.addSecs(7200));
    EXPECT_EQ(events, 1);
}

TEST_F(ScheduleTimerTest, StepBackwardsKeepsItWaiting)
{
    timer.arm(noon.addSecs(60));
    // Back one hour and forward one hour returns the clock to noon, still 60 s short of the
    // moment.
    clock.setNow(noon.addSecs(-3600));
    clock.advance(3600 * 1000);
    EXPECT_EQ(events, 0);
    clock.advance(60 * 1000);
    EXPECT_EQ(events, 1);
}

TEST_F(ScheduleTimerTest, StopAndRearmReplaceTheMoment)
{
    timer.arm(noon.addSecs(10));
    // The second arm replaces the first, so at 15 s the 10 s moment has passed without an event.
    timer.arm(noon.addSecs(20));
    clock.advance(15000);
    EXPECT_EQ(events, 0);
    timer.stop();
    clock.advance(15000);
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(timer.isArmed());
}

TEST_F(ScheduleTimerTest, HandlerMayArmTheNextMoment)
{
    // Re-arming from inside the handler: only the first event re-arms, so the count stops at 2.
    timer.OnTimer = [this] {
        if (++events == 1)
            timer.armIn(1000);
    };
    timer.armIn(1000);
    clock.advance(1000);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(timer.isArmed());
    clock.advance(1000);
    EXPECT_EQ(events, 2);
}

TEST_F(ScheduleTimerTest, MomentAlreadyReachedFiresOnTheNextTurnOfTheLoop)
{
    // Zero and a negative delay both name a moment already reached; the event waits for
    // processEvents rather than running inside armIn.
    for (const qint64 ms : {0, -5000}) {
        events = 0;
        timer.armIn(ms);
        EXPECT_EQ(events, 0);
        QCoreApplication::processEvents();
        EXPECT_EQ(events, 1);
    }
}

TEST_F(ScheduleTimerTest, CountsTheTimeAcrossDaylightSaving)
{
    ScopedTimeZone berlin("Europe/Berlin");
    // On 31 March 2024 the clocks go from 02:00 to 03:00: from 01:59:00 it is 90 s to 03:00:30.
    clock.setNow(QDateTime(QDate(2024, 3, 31), QTime(1, 59)));
    timer.arm(QDateTime(QDate(2024, 3, 31), QTime(3, 0, 30)));
    clock.advance(89999);
    EXPECT_EQ(events, 0);
    // After 89999 ms the wall time reads 03:00:29.999, so the skipped hour was not counted as
    // elapsed time.
    EXPECT_EQ(clock.now().time(), QTime(3, 0, 29, 999));
    clock.advance(1);
    EXPECT_EQ(events, 1);
}

TEST(ScheduleTimerRealClockTest, NeverFiresBeforeTheMoment)
{
    ScheduleTimer timer;
    QDateTime firedAt;
    timer.OnTimer = [&] { firedAt = currentClock().now(); };
    timer.armIn(30);
    const QDateTime moment = timer.moment();
    // Waits at most 500 × 10 ms; the moment is read before waiting so it can be compared with the
    // real firing time.
    for (int i = 0; i < 500 && !firedAt.isValid(); ++i)
        QTest::qWait(10);
    ASSERT_TRUE(firedAt.isValid());
    EXPECT_GE(firedAt, moment);
}

} // namespace
