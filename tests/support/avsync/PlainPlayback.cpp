/*
 * Builds one GStreamer playbin for a file and plays it. The constructor picks the sinks and sets
 * the URI; start() prerolls and then sets PLAYING; waitForEnd() pops the bus for the end or an
 * error. playToEnd() runs start() and then waitForEnd(), returning the first text that is not
 * empty, and the destructor sets the pipeline to NULL before releasing it.
 */
#include "PlainPlayback.h"

#include <gst/gst.h>
#include <gst/video/videooverlay.h>

namespace {

// xvimagesink where the X server has XVideo, else ximagesink (Xvfb).
GstElement* SystemVideoSink()
{
    GstElement* sink = gst_element_factory_make("xvimagesink", nullptr);
    // Reaching READY opens the X connection and checks for XVideo, so when it fails the element is
    // put back to NULL and released before ximagesink is made.
    if (sink && gst_element_set_state(sink, GST_STATE_READY) == GST_STATE_CHANGE_SUCCESS)
        return sink;
    if (sink) {
        gst_element_set_state(sink, GST_STATE_NULL);
        gst_object_unref(sink);
    }
    return gst_element_factory_make("ximagesink", nullptr);
}

} // namespace

PlainPlayback::PlainPlayback(const QString& path, unsigned long window, const QByteArray& server)
{
    gst_init(nullptr, nullptr);
    playbin_ = gst_element_factory_make("playbin", nullptr);
    gchar* uri = gst_filename_to_uri(path.toLocal8Bit().constData(), nullptr);
    GstElement* video = window ? SystemVideoSink() : gst_element_factory_make("fakesink", nullptr);
    // With no window the picture goes to fakesink, and sync makes it take each frame at its time
    // on the clock, as a sink drawing it would.
    if (!window)
        g_object_set(video, "sync", TRUE, nullptr);
    if (window)
        gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(video), window);
    GstElement* sound = gst_element_factory_make("pulsesink", nullptr);
    if (!server.isEmpty())
        g_object_set(sound, "server", server.constData(), nullptr);
    g_object_set(playbin_, "uri", uri, "audio-sink", sound, "video-sink", video, nullptr);
    g_free(uri);
}

PlainPlayback::~PlainPlayback()
{
    gst_element_set_state(playbin_, GST_STATE_NULL);
    gst_object_unref(playbin_);
}

QString PlainPlayback::playToEnd(int timeoutMs)
{
    const QString started = start();
    return started.isEmpty() ? waitForEnd(timeoutMs) : started;
}

QString PlainPlayback::start()
{
    gst_element_set_state(playbin_, GST_STATE_PAUSED);
    // Waits up to 10 s for the preroll; both a timeout, which gives ASYNC, and a failure are
    // reported here.
    if (gst_element_get_state(playbin_, nullptr, nullptr, 10 * GST_SECOND) != GST_STATE_CHANGE_SUCCESS)
        return QStringLiteral("the playbin did not preroll");
    gst_element_set_state(playbin_, GST_STATE_PLAYING);
    return {};
}

QString PlainPlayback::waitForEnd(int timeoutMs)
{
    GstBus* bus = gst_element_get_bus(playbin_);
    // Blocks until EOS, ERROR or the timeout; on EOS the result stays empty.
    GstMessage* message = gst_bus_timed_pop_filtered(
        bus, GstClockTime(timeoutMs) * GST_MSECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    gst_object_unref(bus);
    QString result;
    if (!message)
        result = QStringLiteral("no end within %1 ms").arg(timeoutMs);
    else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
        GError* error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        result = QString::fromUtf8(error->message);
        g_error_free(error);
    }
    if (message)
        gst_message_unref(message);
    return result;
}
