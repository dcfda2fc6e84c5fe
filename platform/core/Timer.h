#pragma once
// A form's timer (tmr1, tmr2, ...): fires every interval milliseconds while enabled, until it
// is disabled. Enabling starts it; disabling stops it; a new interval while enabled starts the
// count again. An interval of 0 fires once on every turn of the event loop. Setting a property
// to the value it already has changes nothing. The event is OnTimer and the signal timeout().
#include <QObject>
#include <QTimer>
#include <functional>

class Timer : public QObject {
    Q_OBJECT
public:
    // The defaults of a timer placed on a form: 1000 ms, enabled.
    explicit Timer(QObject* parent = nullptr, int intervalMs = 1000, bool enabled = true);

    int interval() const { return interval_; }
    void setInterval(int ms); // below 0 counts as 0
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);

    std::function<void()> OnTimer;

signals:
    void timeout();

private:
    void restart();
    void fire();

    QTimer timer_;
    int interval_;
    bool enabled_;
};
