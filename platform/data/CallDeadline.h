#pragma once
// A bound on a blocking call: a watch thread waits while the call runs, and when the call
// has not ended by its deadline runs onExpiry (which makes the call return, for example by
// cutting the connection it waits on). The call itself stays in the thread that made it.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class CallDeadline {
public:
    CallDeadline(std::chrono::milliseconds limit, std::function<void()> onExpiry);
    ~CallDeadline();
    CallDeadline(const CallDeadline&) = delete;
    CallDeadline& operator=(const CallDeadline&) = delete;

    // The call made progress: the limit counts from now again.
    void extend();
    // Whether onExpiry ran.
    bool expired() const { return expired_; }

private:
    using Clock = std::chrono::steady_clock;
    void watch();

    const std::chrono::milliseconds limit_;
    const std::function<void()> onExpiry_;
    std::atomic<Clock::rep> deadline_;
    std::atomic<bool> expired_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread watcher_;
};
