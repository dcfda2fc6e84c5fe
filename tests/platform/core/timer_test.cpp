// The form timer: enabled, disabled, zero and changed intervals, on a real event loop. The
// waits only bound how long a test may take; nothing here measures a timer's precision.
#include "Timer.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Runs the event loop until done() holds or five seconds have passed.
template <typename Done>
bool waitFor(Done done)
{
    for (int i = 0; i < 500 && !done(); ++i)
        QTest::qWait(10);
    return done();
}

TEST(TimerTest, DefaultsAreThoseOfAFormTimer)
{
    Timer t;
    EXPECT_EQ(t.interval(), 1000);
    EXPECT_TRUE(t.enabled());
}

TEST(TimerTest, FiresRepeatedlyUntilDisabled)
{
    Timer t(nullptr, 5, true);
    int events = 0;
    int signals_ = 0;
    t.OnTimer = [&] {
        if (++events == 3)
            t.setEnabled(false);
    };
    QObject::connect(&t, &Timer::timeout, [&] { ++signals_; });
    ASSERT_TRUE(waitFor([&] { return events >= 3; }));
    QTest::qWait(50);
    EXPECT_EQ(events, 3);
    EXPECT_EQ(signals_, 3);
}

TEST(TimerTest, DisabledTimerNeverFires)
{
    Timer t(nullptr, 0, false);
    int events = 0;
    t.OnTimer = [&] { ++events; };
    t.setInterval(1); // a new interval does not enable it
    QTest::qWait(50);
    EXPECT_EQ(events, 0);
}

TEST(TimerTest, ZeroIntervalFiresOnEachTurnOfTheLoop)
{
    Timer t(nullptr, 0, true);
    int events = 0;
    t.OnTimer = [&] { ++events; };
    QCoreApplication::processEvents();
    EXPECT_GE(events, 1);
    ASSERT_TRUE(waitFor([&] { return events >= 10; }));

    // A long interval now replaces the zero one while the timer stays enabled.
    t.setInterval(100000);
    const int before = events;
    QTest::qWait(50);
    EXPECT_EQ(events, before);
    EXPECT_TRUE(t.enabled());
}

TEST(TimerTest, NewIntervalTakesEffectWhileEnabled)
{
    Timer t(nullptr, 100000, true);
    int events = 0;
    t.OnTimer = [&] { ++events; };
    QTest::qWait(20);
    t.setInterval(10);
    EXPECT_TRUE(waitFor([&] { return events >= 1; }));
}

TEST(TimerTest, ReEnablingStartsTheCountAgain)
{
    // The schedule's way to re-arm a timer: disable in the event, set a new interval, enable.
    Timer t(nullptr, 10, true);
    int events = 0;
    t.OnTimer = [&] {
        ++events;
        t.setEnabled(false);
        t.setInterval(t.interval() == 10 ? 100000 : 10);
        t.setEnabled(true);
    };
    ASSERT_TRUE(waitFor([&] { return events >= 1; }));
    QTest::qWait(50);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(t.interval(), 100000);
}

} // namespace
