#include "PlainPlayback.h"

#include <gst/gst.h>
#include <gst/video/videooverlay.h>

namespace {

// xvimagesink where the X server has XVideo, else ximagesink (Xvfb).
GstElement* SystemVideoSink()
{
    GstElement* sink = gst_element_factory_make("xvimagesink", nullptr);
    if (sink && gst_element_set_state(sink, GST_STATE_READY) == GST_STATE_CHANGE_SUCCESS)
        return sink;
    if (sink) {
        gst_element_set_state(sink, GST_STATE_NULL);
        gst_object_unref(sink);
    }
    return gst_element_factory_make("ximagesink", nullptr);
}

} // namespace

PlainPlayback::PlainPlayback(const QString& path, unsigned long window)
{
    gst_init(nullptr, nullptr);
    playbin_ = gst_element_factory_make("playbin", nullptr);
    gchar* uri = gst_filename_to_uri(path.toLocal8Bit().constData(), nullptr);
    GstElement* video = SystemVideoSink();
    gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(video), window);
    g_object_set(playbin_, "uri", uri, "audio-sink", gst_element_factory_make("pulsesink", nullptr),
                 "video-sink", video, nullptr);
    g_free(uri);
}

PlainPlayback::~PlainPlayback()
{
    gst_element_set_state(playbin_, GST_STATE_NULL);
    gst_object_unref(playbin_);
}

QString PlainPlayback::playToEnd(int timeoutMs)
{
    gst_element_set_state(playbin_, GST_STATE_PAUSED);
    if (gst_element_get_state(playbin_, nullptr, nullptr, 10 * GST_SECOND) != GST_STATE_CHANGE_SUCCESS)
        return QStringLiteral("the playbin did not preroll");
    gst_element_set_state(playbin_, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(playbin_);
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
