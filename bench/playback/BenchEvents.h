#pragma once
// The event loop of a playback benchmark, run as the program's runs: asleep until an event
// comes, so that the window thread takes a notification as soon as it is posted.
#include <QEventLoop>
#include <QTimer>

template <class F>
bool RunEventsUntil(F done, int ms)
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    check.start(20);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    if (!done())
        loop.exec();
    return done();
}

inline void RunEventsFor(int ms)
{
    RunEventsUntil([] { return false; }, ms);
}
