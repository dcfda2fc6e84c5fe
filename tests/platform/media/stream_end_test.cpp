// The watch of a playing stream's end: once the sink has the end of its stream it fires ahead
// of the end by its lead, before the sink's own end of stream, on the clock of the pipeline
// as it plays (a pause moves the end).
#include "MediaStreamEnd.h"

#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <gst/gst.h>
#include <gtest/gtest.h>

namespace {

constexpr qint64 kLeadMs = 400;

// Three frames of a second (the stream ends at 3 s) into a sink that keeps the clock.
class ShortStream {
public:
    ShortStream() : end([this] { firedAt = clock.elapsed(); }, kLeadMs * GST_MSECOND)
    {
        gst_init(nullptr, nullptr);
        pipeline = gst_parse_launch("videotestsrc num-buffers=3 ! video/x-raw,framerate=1/1,"
                                    "width=32,height=24 ! fakesink name=sink sync=true",
                                    nullptr);
        GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline), "sink");
        end.watch(sink);
        gst_object_unref(sink);
    }
    ~ShortStream()
    {
        end.disarm();
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
    }
    void play()
    {
        gst_element_set_state(pipeline, GST_STATE_PLAYING);
        gst_element_get_state(pipeline, nullptr, nullptr, 5 * GST_SECOND);
        end.arm(pipeline);
    }
    void pause()
    {
        end.disarm();
        gst_element_set_state(pipeline, GST_STATE_PAUSED);
    }
    // Waits for the sink's own end of stream; the time it came, or -1.
    qint64 waitForEndOfStream(int timeoutMs)
    {
        GstBus* bus = gst_element_get_bus(pipeline);
        GstMessage* message = gst_bus_timed_pop_filtered(
            bus, timeoutMs * GST_MSECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
        const qint64 at =
            message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS ? clock.elapsed() : -1;
        if (message)
            gst_message_unref(message);
        gst_object_unref(bus);
        return at;
    }

    QElapsedTimer clock;
    std::atomic<qint64> firedAt{-1};
    MediaStreamEnd end;
    GstElement* pipeline = nullptr;
};

TEST(MediaStreamEnd, FiresAheadOfTheEndOnce)
{
    ShortStream stream;
    stream.clock.start();
    stream.play();
    const qint64 endOfStream = stream.waitForEndOfStream(10000);
    ASSERT_GE(endOfStream, 0);
    ASSERT_GE(stream.firedAt.load(), 0) << "not fired before the sink's end of stream";
    EXPECT_LT(stream.firedAt.load(), endOfStream);
    // The last frame is due at 2 s: the end is known from then on, not before.
    EXPECT_GE(stream.firedAt.load(), 2000);
}

TEST(MediaStreamEnd, CountsTheTimeAPauseTakes)
{
    ShortStream stream;
    stream.clock.start();
    stream.play();
    QThread::msleep(1500); // the last frame waits for its time (2 s)
    stream.pause();
    QThread::msleep(1000);
    EXPECT_EQ(stream.firedAt.load(), -1) << "fired while paused";

    const qint64 resumed = stream.clock.elapsed();
    stream.play(); // the last frame is due half a second from here, the end a second later
    const qint64 endOfStream = stream.waitForEndOfStream(10000);
    ASSERT_GE(endOfStream, 0);
    ASSERT_GE(stream.firedAt.load(), 0);
    EXPECT_LT(stream.firedAt.load(), endOfStream);
    EXPECT_GE(stream.firedAt.load(), resumed + 500);
}

} // namespace
