/*
 * Puts a Timer-like interface over a ScheduleTimer. interval_ and enabled_ hold the properties,
 * arm turns the interval into a moment from now, and fire runs OnTimer, then timeout, then
 * re-arms.
 */
#include "MomentTimer.h"

#include "Clock.h"
#include "ScheduleTimer.h"

#include <algorithm>
#include <limits>

MomentTimer::MomentTimer(QObject* parent, int intervalMs, bool enabled)
    : QObject(parent), timer_(new ScheduleTimer(this)), interval_(qMax(0, intervalMs))
{
    timer_->OnTimer = [this] { fire(); };
    setEnabled(enabled);
}

void MomentTimer::setInterval(int ms)
{
    ms = qMax(0, ms);
    if (ms == interval_)
        return;
    interval_ = ms;
    if (enabled_)
        arm();
}

void MomentTimer::setEnabled(bool on)
{
    if (on == enabled_)
        return;
    enabled_ = on;
    if (on)
        arm();
    else
        timer_->stop();
}

void MomentTimer::setMoment(const QDateTime& moment)
{
    const qint64 span = currentClock().now().msecsTo(moment);
    // The interval is only read back, so it is clamped: a moment 2 s past gives 0, and a span
    // beyond int gives INT_MAX.
    interval_ = int(std::clamp<qint64>(span, 0, std::numeric_limits<int>::max()));
    enabled_ = true;
    // Arms the exact moment rather than now plus the interval, skipping setEnabled's early return.
    timer_->arm(moment);
}

qint64 MomentTimer::msToEvent() const
{
    if (!timer_->isArmed())
        return -1;
    return currentClock().now().msecsTo(timer_->moment());
}

void MomentTimer::arm()
{
    timer_->armIn(interval_);
}

void MomentTimer::fire()
{
    if (OnTimer)
        OnTimer();
    emit timeout();
    // Re-arms only when the handler neither disabled the timer nor armed it again, for example
    // through setMoment.
    if (enabled_ && !timer_->isArmed())
        arm();
}
