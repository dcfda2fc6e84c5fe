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
#include <mutex>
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
    qint64 atMs;   // since the log started
    qint64 length; // the player's length when it arrived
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

// Counts the frames that reach the video sink of a player with fake sinks, and keeps their
// time stamps. The sink's quality control is switched off, so that no late frame is dropped
// on a loaded machine.
class FrameCounter {
public:
    explicit FrameCounter(MediaPlayer& player)
    {
        GstElement* sink = nullptr;
        g_object_get(player.pipeline(), "video-sink", &sink, nullptr);
        g_object_set(sink, "qos", FALSE, nullptr);
        pad_ = gst_element_get_static_pad(sink, "sink");
        gst_object_unref(sink);
        probe_ = gst_pad_add_probe(pad_, GST_PAD_PROBE_TYPE_BUFFER, &FrameCounter::onBuffer, this,
                                   nullptr);
    }
    ~FrameCounter()
    {
        gst_pad_remove_probe(pad_, probe_);
        gst_object_unref(pad_);
    }
    int frames() const
    {
        std::lock_guard lock(mutex_);
        return int(stamps_.size());
    }
    qint64 stamp(int frame) const // the time stamp of a frame, by its number from 0
    {
        std::lock_guard lock(mutex_);
        return stamps_.at(size_t(frame));
    }

private:
    static GstPadProbeReturn onBuffer(GstPad*, GstPadProbeInfo* info, gpointer self)
    {
        auto* me = static_cast<FrameCounter*>(self);
        std::lock_guard lock(me->mutex_);
        me->stamps_.push_back(qint64(GST_BUFFER_PTS(GST_PAD_PROBE_INFO_BUFFER(info))));
        return GST_PAD_PROBE_OK;
    }
    GstPad* pad_ = nullptr;
    gulong probe_ = 0;
    mutable std::mutex mutex_;
    std::vector<qint64> stamps_;
};
