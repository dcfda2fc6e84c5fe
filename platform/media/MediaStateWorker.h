#pragma once
// A thread of its own for a pipeline's slow state changes: a stream torn down (its streaming
// threads ended, its sinks closed) and a new one started (its sinks opened, which for a sound
// server means connecting to it). They run in the order posted, one at a time, while the
// window thread goes on.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class MediaStateWorker {
public:
    MediaStateWorker();
    ~MediaStateWorker(); // drops what waits and ends the thread after the job that runs
    MediaStateWorker(const MediaStateWorker&) = delete;
    MediaStateWorker& operator=(const MediaStateWorker&) = delete;

    void post(std::function<void()> job);
    // Drops the jobs that have not begun and waits until the one that runs has ended.
    void cancel();
    // Waits up to timeoutMs until every job posted has run; false when they have not.
    bool waitUntilIdle(int timeoutMs);

private:
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool ending_ = false;
    std::thread thread_;
};
