/*
 * Measures how long a bare playbin takes to preroll a file. The constructor builds and configures
 * the playbin once. prerollMs sets it to PAUSED, waits on its bus for ASYNC_DONE or an error, then
 * returns it to NULL, so the same playbin can be prerolled again.
 */
#include "BarePreroll.h"

#include "BenchTiming.h"

#include <QFileInfo>
#include <QUrl>
#include <gst/gst.h>

namespace {

// Upper bound on the wait: a file that neither prerolls nor errors within 30 s counts as not
// prerolling.
constexpr GstClockTime PrerollLimit = 30 * GST_SECOND;

GstElement* FakeSink(const char* factory)
{
    GstElement* sink = gst_element_factory_make(factory, nullptr);
    // With sync TRUE the fake sinks wait on the pipeline clock as real sinks do, instead of
    // consuming buffers at once.
    g_object_set(sink, "sync", TRUE, nullptr);
    return sink;
}

} // namespace

BarePlaybin::BarePlaybin(const QString& file)
{
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    playbin_ = gst_element_factory_make("playbin", nullptr);
    if (!playbin_)
        return;
    // gst_object_ref_sink takes the floating reference, so the destructor's single unref releases
    // the playbin.
    gst_object_ref_sink(playbin_);
    const QByteArray uri = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toEncoded();
    g_object_set(playbin_, "uri", uri.constData(), nullptr);
    if (qEnvironmentVariable("MEDIA_PLAYER_OUTPUT") != QLatin1String("system"))
        g_object_set(playbin_, "video-sink", FakeSink("fakevideosink"), "audio-sink",
                     FakeSink("fakesink"), nullptr);
}

BarePlaybin::~BarePlaybin()
{
    if (playbin_) {
        gst_element_set_state(playbin_, GST_STATE_NULL);
        gst_object_unref(playbin_);
    }
}

double BarePlaybin::prerollMs()
{
    if (!playbin_)
        return -1;
    GstBus* bus = gst_element_get_bus(playbin_);
    const qint64 start = NowNs();
    gst_element_set_state(playbin_, GST_STATE_PAUSED);
    GstMessage* message = gst_bus_timed_pop_filtered(
        bus, PrerollLimit, GstMessageType(GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_ERROR));
    const double ms = (NowNs() - start) / 1e6;
    const bool prerolled = message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_ASYNC_DONE;
    if (message)
        gst_message_unref(message);
    gst_element_set_state(playbin_, GST_STATE_NULL);
    // Toggling flushing also drops any message still on the bus, so the next prerollMs cannot pop
    // a stale ASYNC_DONE or error.
    gst_bus_set_flushing(bus, TRUE); // what is left on the bus goes with this open
    gst_bus_set_flushing(bus, FALSE);
    gst_object_unref(bus);
    return prerolled ? ms : -1;
}

double BarePrerollMs(const QString& file)
{
    return BarePlaybin(file).prerollMs();
}
