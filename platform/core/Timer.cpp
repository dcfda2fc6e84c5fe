// A form's timer over a precise QTimer.
#include "Timer.h"

Timer::Timer(QObject* parent, int intervalMs, bool enabled)
    : QObject(parent), interval_(qMax(0, intervalMs)), enabled_(enabled)
{
    // A precise timer keeps each interval to the millisecond rather than letting it drift within a
    // coarser window.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Timer::fire);
    restart();
}

void Timer::setInterval(int ms)
{
    ms = qMax(0, ms);
    if (ms == interval_)
        return;
    interval_ = ms;
    restart();
}

void Timer::setEnabled(bool on)
{
    if (on == enabled_)
        return;
    enabled_ = on;
    restart();
}

// Stopping first makes every change of interval or enabling start the count afresh, and a disabled
// timer stays stopped whatever its interval.
void Timer::restart()
{
    timer_.stop();
    if (enabled_)
        timer_.start(interval_);
}

// The callback runs before the signal, so OnTimer acts before any slot connected to timeout().
void Timer::fire()
{
    if (OnTimer)
        OnTimer();
    emit timeout();
}
