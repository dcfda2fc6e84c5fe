#include "BarePreroll.h"

#include "BenchTiming.h"

#include <QFileInfo>
#include <QUrl>
#include <gst/gst.h>

namespace {

constexpr GstClockTime PrerollLimit = 30 * GST_SECOND;

GstElement* BarePlaybin(const QString& file)
{
    GstElement* playbin = gst_element_factory_make("playbin", nullptr);
    if (!playbin)
        return nullptr;
    const QByteArray uri = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toEncoded();
    g_object_set(playbin, "uri", uri.constData(), nullptr);
    if (qEnvironmentVariable("MEDIA_PLAYER_OUTPUT") != QLatin1String("system")) {
        for (const char* sink : {"video-sink", "audio-sink"}) {
            GstElement* fake = gst_element_factory_make("fakesink", nullptr);
            g_object_set(fake, "sync", TRUE, nullptr);
            g_object_set(playbin, sink, fake, nullptr);
        }
    }
    return playbin;
}

} // namespace

double BarePrerollMs(const QString& file)
{
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    GstElement* playbin = BarePlaybin(file);
    if (!playbin)
        return -1;
    GstBus* bus = gst_element_get_bus(playbin);
    const qint64 start = NowNs();
    gst_element_set_state(playbin, GST_STATE_PAUSED);
    GstMessage* message = gst_bus_timed_pop_filtered(
        bus, PrerollLimit, GstMessageType(GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_ERROR));
    const double ms = (NowNs() - start) / 1e6;
    const bool prerolled = message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_ASYNC_DONE;
    if (message)
        gst_message_unref(message);
    gst_element_set_state(playbin, GST_STATE_NULL);
    gst_object_unref(bus);
    gst_object_unref(playbin);
    return prerolled ? ms : -1;
}
