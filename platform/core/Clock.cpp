// The clock in force: the system's local time, or a clock that a test installed.
#include "Clock.h"

#include <QElapsedTimer>
#include <QMetaMethod>
#include <QTimer>

namespace {

// Wall time and a steady count move together unless the wall clock is set, the machine wakes
// from sleep (the steady count stands still while it sleeps) or the local offset from UTC
// changes. While anyone listens to stepped(), the clock compares the two once a second.
class SystemClock : public Clock {
public:
    SystemClock()
    {
        steady_.start();
        check_.setInterval(1000);
        QObject::connect(&check_, &QTimer::timeout, this, [this] { look(); });
    }

    QDateTime now() const override { return QDateTime::currentDateTime(); }
    qint64 monotonicMs() const override { return steady_.elapsed(); }

protected:
    void connectNotify(const QMetaMethod& signal) override
    {
        if (signal == QMetaMethod::fromSignal(&Clock::stepped) && !check_.isActive()) {
            remember();
            check_.start();
        }
    }

private:
    // Differences below this are the time between the two readings, not a step.
    static constexpr qint64 toleranceMs = 100;

    void remember()
    {
        const QDateTime wall = now();
        wallMinusSteady_ = wall.toMSecsSinceEpoch() - monotonicMs();
        utcOffset_ = wall.offsetFromUtc();
    }

    void look()
    {
        if (!isSignalConnected(QMetaMethod::fromSignal(&Clock::stepped))) {
            check_.stop();
            return;
        }
        const qint64 before = wallMinusSteady_;
        const int offsetBefore = utcOffset_;
        remember();
        if (qAbs(wallMinusSteady_ - before) > toleranceMs || utcOffset_ != offsetBefore)
            emit stepped();
    }

    QElapsedTimer steady_;
    QTimer check_;
    qint64 wallMinusSteady_ = 0;
    int utcOffset_ = 0;
};

Clock* installed = nullptr;

} // namespace

Clock& currentClock()
{
    static SystemClock system;
    return installed ? *installed : system;
}

ScopedClock::ScopedClock(Clock& c) : previous_(installed)
{
    installed = &c;
}

ScopedClock::~ScopedClock()
{
    installed = previous_;
}

FakeClock::FakeClock(QDateTime start) : now_(start.toLocalTime())
{
}

void FakeClock::advance(qint64 ms)
{
    now_ = now_.addMSecs(ms);
    monotonic_ += ms;
    emit advanced();
}

void FakeClock::setNow(const QDateTime& when)
{
    now_ = when.toLocalTime();
    emit stepped();
}
