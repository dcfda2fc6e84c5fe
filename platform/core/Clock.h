#pragma once
// The one clock that every handler reads. Production reads the system's local time; tests
// install a FakeClock and step it.
#include <QDateTime>
#include <QObject>

class Clock : public QObject {
    Q_OBJECT
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;      // local date and time, millisecond precision
    virtual qint64 monotonicMs() const = 0; // a steady count, for elapsed times
signals:
    // Emitted by a clock whose wall time jumped (set by hand, a fake clock stepped, a
    // daylight-saving change or a wake from sleep noticed), so that schedule timers re-arm.
    void stepped();
    // Emitted by a clock whose time was moved on by hand without a jump (a fake clock advanced
    // by a test), so that schedule timers waiting on it look at it again.
    void advanced();
};

// The clock in force; the system clock unless a test installed another.
Clock& currentClock();

// Installs a clock for the lifetime of this object (tests), restoring the previous one.
class ScopedClock {
public:
    explicit ScopedClock(Clock& c);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock* previous_;
};

// A clock that stands still until told to move. Times are local; a schedule timer waiting on
// it fires inside advance() or setNow() when the clock reaches its moment.
class FakeClock : public Clock {
    Q_OBJECT
public:
    explicit FakeClock(QDateTime start); // taken as local time
    QDateTime now() const override { return now_; }
    qint64 monotonicMs() const override { return monotonic_; }
    void advance(qint64 ms);            // time passes normally; emits advanced(), not stepped()
    void setNow(const QDateTime& when); // the wall clock jumps; emits stepped()
private:
    QDateTime now_;
    qint64 monotonic_ = 0;
};
