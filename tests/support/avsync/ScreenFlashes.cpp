/*
 * Samples the mean brightness of a rectangle of the root window on a thread of its own and records
 * its dark-to-bright changes with their MonotonicMs times. The constructor opens the X connection
 * and starts the thread only if that succeeds. The destructor stops and joins the thread before
 * closing the connection, which only that thread uses meanwhile. flashes() and meanIntervalMs()
 * read the shared results under the mutex.
 */
#include "ScreenFlashes.h"

#include "MonotonicMs.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>

namespace {

constexpr int kDark = 64;    // mean of red, green and blue below this: black
constexpr int kBright = 160; // above this: the white frame

} // namespace

ScreenFlashes::ScreenFlashes(const QRect& area) : area_(area)
{
    display_ = XOpenDisplay(nullptr);
    if (!display_) {
        error_ = QStringLiteral("no X display");
        return;
    }
    sampler_ = std::thread([this] { sample(); });
}

ScreenFlashes::~ScreenFlashes()
{
    stop_ = true;
    if (sampler_.joinable())
        sampler_.join();
    if (display_)
        XCloseDisplay(static_cast<Display*>(display_));
}

void ScreenFlashes::sample()
{
    Display* display = static_cast<Display*>(display_);
    const Window root = DefaultRootWindow(display);
    bool bright = true; // a flash counts once dark was seen before it
    while (!stop_) {
        const double before = MonotonicMs();
        XImage* image = XGetImage(display, root, area_.x(), area_.y(), unsigned(area_.width()),
                                  unsigned(area_.height()), AllPlanes, ZPixmap);
        // A sample's time is the middle of its XGetImage request: 100.0 and 101.4 give 100.7.
        const double at = (before + MonotonicMs()) / 2;
        if (image) {
            long sum = 0;
            for (int y = 0; y < area_.height(); ++y)
                for (int x = 0; x < area_.width(); ++x) {
                    const unsigned long p = XGetPixel(image, x, y);
                    // Each pixel is read as 0xRRGGBB and its three channels summed.
                    sum += long((p >> 16) & 0xff) + long((p >> 8) & 0xff) + long(p & 0xff);
                }
            XDestroyImage(image);
            const long mean = sum / (3L * area_.width() * area_.height());
            std::lock_guard lock(mutex_);
            if (samples_++ == 0)
                first_ = at;
            last_ = at;
            // A mean between 64 and 160 changes nothing, so a flash needs a mean below 64 and then
            // one above 160, for example 30 and then 200.
            if (mean < kDark)
                bright = false;
            else if (mean > kBright && !bright) {
                bright = true;
                flashes_.push_back(at);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(700));
    }
}

std::vector<double> ScreenFlashes::flashes() const
{
    std::lock_guard lock(mutex_);
    return flashes_;
}

double ScreenFlashes::meanIntervalMs() const
{
    std::lock_guard lock(mutex_);
    // For example, 1001 samples from 0 to 1200 ms give 1.2 ms; fewer than two samples give 0.
    return samples_ > 1 ? (last_ - first_) / double(samples_ - 1) : 0;
}
