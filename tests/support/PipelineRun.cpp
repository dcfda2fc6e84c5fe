/*
 * Runs a pipeline in gst-launch syntax until end of stream, an error or the timeout. It returns an
 * empty text on success, or else the reason.
 */
#include "PipelineRun.h"

#include <gst/gst.h>

QString RunPipelineToEnd(const QString& line, int timeoutSeconds)
{
    gst_init(nullptr, nullptr);
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(line.toUtf8().constData(), &error);
    if (!pipeline) {
        const QString reason = QString::fromUtf8(error ? error->message : "no pipeline");
        g_clear_error(&error);
        return reason;
    }
    g_clear_error(&error);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    // Blocks on the bus for at most timeoutSeconds * GST_SECOND nanoseconds (for 10 s,
    // 10,000,000,000 ns) and takes only EOS or ERROR messages.
    GstMessage* done = gst_bus_timed_pop_filtered(
        bus, timeoutSeconds * GST_SECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    QString reason;
    if (!done) {
        reason = QStringLiteral("no end of stream within %1 s").arg(timeoutSeconds);
    } else if (GST_MESSAGE_TYPE(done) == GST_MESSAGE_ERROR) {
        GError* failure = nullptr;
        gst_message_parse_error(done, &failure, nullptr);
        reason = QString::fromUtf8(failure ? failure->message : "an element failed");
        g_clear_error(&failure);
    }
    if (done)
        gst_message_unref(done);
    gst_object_unref(bus);
    // The pipeline goes back to the NULL state before the last unref, so its elements stop and
    // free their resources.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return reason;
}
