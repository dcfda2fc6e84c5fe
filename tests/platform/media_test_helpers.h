#pragma once
// Helpers shared by the media player tests: clip paths, a log of a player's notifications
// with the time each arrived, and a count of the frames that reach the video sink.
#include "MediaPlayer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <functional>
#include <gst/gst.h>
#include <vector>

inline QString Clip(const QString& name)
{
    return QStringLiteral(TEST_DATA_DIR "/media/") + name;
}

// Runs the event loop until the condition holds or the time is up; returns the condition.
inline bool WaitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

inline void RunEventsFor(int ms)
{
    WaitUntil([] { return false; }, ms);
}

struct LoggedNotification {
    MediaNotification notification;
    qint64 atMs;    // since the log started
    qint64 length;  // the player's length when it arrived
    // The end of play as the players' handlers tell it: mode Playing, position at length.
    bool isEnd() const
    {
        return notification.mode == MediaMode::Playing && notification.position == length;
    }
};

class NotificationLog {
public:
    explicit NotificationLog(MediaPlayer& player) : player_(player)
    {
        clock_.start();
        QObject::connect(&player, &MediaPlayer::notify, &player,
                         [this](const MediaNotification& n) {
                             entries.push_back({n, clock_.elapsed(), player_.length()});
                         });
    }
    qint64 now() const { return clock_.elapsed(); }
    int ends() const
    {
        int count = 0;
        for (const LoggedNotification& e : entries)
            count += e.isEnd();
        return count;
    }
    bool waitForCount(size_t count, int timeoutMs = 10000)
    {
        return WaitUntil([&] { return entries.size() >= count; }, timeoutMs);
    }
    bool waitForEnd(int timeoutMs = 10000)
    {
        const int before = ends();
        return WaitUntil([&] { return ends() > before; }, timeoutMs);
    }
    const LoggedNotification& last() const { return entries.back(); }

    std::vector<LoggedNotification> entries;

private:
    MediaPlayer& player_;
    QElapsedTimer clock_;
};

// Counts the frames that reach the video sink of a player with fake sinks.
class FrameCounter {
public:
    explicit FrameCounter(MediaPlayer& player)
    {
        GstElement* sink = nullptr;
        g_object_get(player.pipeline(), "video-sink", &sink, nullptr);
        pad_ = gst_element_get_static_pad(sink, "sink");
        gst_object_unref(sink);
        probe_ = gst_pad_add_probe(pad_, GST_PAD_PROBE_TYPE_BUFFER, &FrameCounter::onBuffer,
                                   this, nullptr);
    }
    ~FrameCounter()
    {
        gst_pad_remove_probe(pad_, probe_);
        gst_object_unref(pad_);
    }
    int frames() const { return frames_.load(); }

private:
    static GstPadProbeReturn onBuffer(GstPad*, GstPadProbeInfo*, gpointer self)
    {
        ++static_cast<FrameCounter*>(self)->frames_;
        return GST_PAD_PROBE_OK;
    }
    GstPad* pad_ = nullptr;
    gulong probe_ = 0;
    std::atomic<int> frames_{0};
};
