#pragma once
// A form's timer for the schedule (tmr2, tmr_start, tmr_end, tmr4): the same interval and
// enabled properties as Timer, but the interval is counted on the clock in force, so that an
// event armed hours or days ahead fires when the clock reaches its moment, also across clock
// steps and sleep (ScheduleTimer underneath). Enabling, or a new interval while enabled, arms
// it for now + interval; an interval of 0 fires on the next turn of the event loop. After an
// event it arms again for another interval unless its handler disabled it.
//
// A schedule names a local date and time rather than a span: setMoment arms the timer for the
// instant the local clock shows it, so that a daylight-saving change between now and then
// moves nothing.
#include <QDateTime>
#include <QObject>
#include <functional>

class ScheduleTimer;

class MomentTimer : public QObject {
    Q_OBJECT
public:
    explicit MomentTimer(QObject* parent = nullptr, int intervalMs = 1000, bool enabled = false);

    int interval() const { return interval_; }
    void setInterval(int ms); // below 0 counts as 0
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enables the timer for a moment of local time (LocalMoment); interval() then reads the
    // milliseconds from now to it, 0 when it has passed (the event comes at once).
    void setMoment(const QDateTime& moment);
    // The moment of the next event, when enabled.
    qint64 msToEvent() const;

    std::function<void()> OnTimer;

signals:
    void timeout();

private:
    void arm();
    void fire();

    ScheduleTimer* timer_;
    int interval_;
    bool enabled_ = false;
};
