/*
 * Runs posted jobs on one thread, in the order posted: run() takes each job from the queue under
 * the lock, sets busy_ and calls the job unlocked. Callers therefore wait on a job only through
 * busy_. Each change to jobs_ or busy_ is followed by a notify on changed_, which wakes both run()
 * and the waiters.
 */
#include "MediaStateWorker.h"

#include <chrono>

// thread_ is declared last, so mutex_, changed_ and jobs_ already exist when run() starts.
MediaStateWorker::MediaStateWorker() : thread_([this] { run(); })
{
}

MediaStateWorker::~MediaStateWorker()
{
    {
        std::lock_guard lock(mutex_);
        jobs_.clear();
        ending_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void MediaStateWorker::post(std::function<void()> job)
{
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    changed_.notify_all();
}

void MediaStateWorker::cancel()
{
    std::unique_lock lock(mutex_);
    jobs_.clear();
    changed_.wait(lock, [this] { return !busy_; });
}

bool MediaStateWorker::waitUntilIdle(int timeoutMs)
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [this] { return jobs_.empty() && !busy_; });
}

void MediaStateWorker::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        // The destructor clears jobs_ before it sets ending_, so the thread returns without
        // running anything left in the queue.
        changed_.wait(lock, [this] { return ending_ || !jobs_.empty(); });
        if (ending_)
            return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        job();
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}
