#pragma once
// A one-shot timer for a moment of local time: it fires once when currentClock().now()
// reaches the moment. It never trusts one long wait: it waits at most a couple of seconds at
// a time and looks at the clock again, and looks at once when the clock reports a step, so
// that setting the clock, a daylight-saving change or a sleep of the machine in between
// neither loses nor delays the event. The last wait is a precise timer to the millisecond.
//
// With a FakeClock in force the timer fires inside the fake clock's advance() or setNow()
// that reaches the moment. A moment already reached when the timer is armed fires on the
// next turn of the event loop, never inside arm().
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class Clock;

class ScheduleTimer : public QObject {
    Q_OBJECT
public:
    explicit ScheduleTimer(QObject* parent = nullptr);

    void arm(const QDateTime& moment); // replaces any earlier moment
    void armIn(qint64 ms);             // the moment ms after the clock's present time
    void stop();
    bool isArmed() const { return armed_; }
    QDateTime moment() const { return moment_; }

    std::function<void()> OnTimer;

signals:
    void timeout();

private:
    static constexpr qint64 longestWaitMs = 2000;

    void check();
    void fire();
    Clock& clock() const;

    QTimer wait_;
    QPointer<Clock> clock_; // the clock in force when armed
    QDateTime moment_;
    bool armed_ = false;
};
