/*
 * Reads a file's length and video frame interval through GStreamer's discoverer, synchronously and
 * with a 30-second limit. Any failure leaves the -1 defaults in place.
 */
#include "MediaFacts.h"

#include <QFileInfo>
#include <QUrl>
#include <gst/pbutils/pbutils.h>

namespace {

double FrameIntervalMs(GstDiscovererInfo* info)
{
    GList* videos = gst_discoverer_info_get_video_streams(info);
    double interval = -1;
    if (videos) {
        // Only the first video stream is read.
        auto* video = GST_DISCOVERER_VIDEO_INFO(videos->data);
        const guint num = gst_discoverer_video_info_get_framerate_num(video);
        const guint denom = gst_discoverer_video_info_get_framerate_denom(video);
        if (num > 0 && denom > 0)
            interval = 1000.0 * denom / num;
    }
    // Freeing the list also drops its stream references, which is why the framerate was read
    // before this.
    gst_discoverer_stream_info_list_free(videos);
    return interval;
}

} // namespace

MediaFacts DiscoverMedia(const QString& file)
{
    if (!gst_is_initialized())
        gst_init(nullptr, nullptr);
    MediaFacts facts;
    GstDiscoverer* discoverer = gst_discoverer_new(30 * GST_SECOND, nullptr);
    if (!discoverer)
        return facts;
    const QByteArray uri = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toEncoded();
    GstDiscovererInfo* info = gst_discoverer_discover_uri(discoverer, uri.constData(), nullptr);
    if (info) {
        if (gst_discoverer_info_get_result(info) == GST_DISCOVERER_OK) {
            // Converts nanoseconds to whole milliseconds, truncating any fraction.
            facts.lengthMs = qint64(gst_discoverer_info_get_duration(info) / GST_MSECOND);
            facts.frameIntervalMs = FrameIntervalMs(info);
        }
        g_object_unref(info);
    }
    g_object_unref(discoverer);
    return facts;
}
