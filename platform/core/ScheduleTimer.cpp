// A one-shot timer for a moment of local time, checked against the clock in force.
#include "ScheduleTimer.h"

#include "Clock.h"

ScheduleTimer::ScheduleTimer(QObject* parent) : QObject(parent)
{
    wait_.setSingleShot(true);
    wait_.setTimerType(Qt::PreciseTimer);
    connect(&wait_, &QTimer::timeout, this, &ScheduleTimer::check);
}

void ScheduleTimer::arm(const QDateTime& moment)
{
    stop();
    moment_ = moment;
    armed_ = true;
    clock_ = &currentClock();
    connect(clock_, &Clock::stepped, this, &ScheduleTimer::check);
    connect(clock_, &Clock::advanced, this, &ScheduleTimer::check);
    if (clock().now().msecsTo(moment_) <= 0)
        wait_.start(0);
    else
        check();
}

void ScheduleTimer::armIn(qint64 ms)
{
    arm(currentClock().now().addMSecs(ms));
}

void ScheduleTimer::stop()
{
    wait_.stop();
    if (clock_)
        disconnect(clock_, nullptr, this, nullptr);
    clock_ = nullptr;
    armed_ = false;
}

Clock& ScheduleTimer::clock() const
{
    return clock_ ? *clock_ : currentClock();
}

// Fires when the moment has come, else waits for the time left, but never long.
void ScheduleTimer::check()
{
    if (!armed_)
        return;
    const qint64 left = clock().now().msecsTo(moment_);
    if (left <= 0) {
        fire();
        return;
    }
    wait_.start(int(qMin(left, longestWaitMs)));
}

void ScheduleTimer::fire()
{
    stop();
    if (OnTimer)
        OnTimer();
    emit timeout();
}
