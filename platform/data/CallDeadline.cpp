/*
 * Runs a watch thread beside a blocking call, sleeping on a condition variable until the
 * steady-clock deadline kept in an atomic, so that extend() needs no lock. Destruction sets done_
 * under the mutex, wakes the thread and joins it.
 */
#include "CallDeadline.h"

CallDeadline::CallDeadline(std::chrono::milliseconds limit, std::function<void()> onExpiry)
    : limit_(limit),
      onExpiry_(std::move(onExpiry)),
      deadline_((Clock::now() + limit).time_since_epoch().count())
{
    watcher_ = std::thread([this] { watch(); });
}

CallDeadline::~CallDeadline()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        done_ = true;
    }
    wake_.notify_one();
    watcher_.join();
}

void CallDeadline::extend()
{
    deadline_ = (Clock::now() + limit_).time_since_epoch().count();
}

void CallDeadline::watch()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        const Clock::time_point deadline{Clock::duration(deadline_.load())};
        // The predicate is true only once the destructor set done_, so the watch ends without
        // running onExpiry.
        if (wake_.wait_until(lock, deadline, [this] { return done_; }))
            return;
        // The deadline may have moved while the watch slept.
        if (Clock::now().time_since_epoch().count() >= deadline_.load())
            break;
    }
    expired_ = true;
    onExpiry_();
}
