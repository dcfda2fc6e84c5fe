#pragma once
// The white flashes of a sync clip on the screen: a thread with its own X connection reads a
// few pixels of the root window (what the screen shows there, the play window included) about
// once a millisecond and notes when they turn from dark to bright, in MonotonicMs (the middle
// of the request that saw it first). Works on the display DISPLAY names (Xvfb in the tests).
#include <QRect>
#include <QString>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

class ScreenFlashes {
public:
    // `area`: in root window coordinates, a few pixels inside the picture.
    explicit ScreenFlashes(const QRect& area);
    ~ScreenFlashes();
    ScreenFlashes(const ScreenFlashes&) = delete;
    ScreenFlashes& operator=(const ScreenFlashes&) = delete;

    QString error() const { return error_; } // empty while it samples
    std::vector<double> flashes() const;     // when each flash appeared
    double meanIntervalMs() const;           // between samples, so far

private:
    void sample();

    QRect area_;
    QString error_;
    void* display_ = nullptr; // Display*
    std::atomic<bool> stop_{false};
    std::thread sampler_;
    mutable std::mutex mutex_;
    std::vector<double> flashes_;
    long long samples_ = 0;
    double first_ = 0;
    double last_ = 0;
};
