#include "MediaExactSeek.h"

#include "BinElements.h"

#include <gst/gst.h>

namespace {

// How far before the position a demuxer that does not seek exactly starts: more than a group
// of pictures and the sound muxed ahead of its time, of usual MPEG program streams.
constexpr qint64 kLeadNs = 2 * GST_SECOND;

// Demuxers that start at the position sought rather than at the key frame before it.
bool SeeksInexactly(GstElement* pipeline)
{
    return AnyElementIn(pipeline, [](GstElement* e) { return MadeBy(e, "mpegpsdemux"); });
}

} // namespace

// One sink's pad, with the position its next segment is to begin at (-1: as it comes).
struct MediaExactSeek::SinkPad {
    GstPad* pad = nullptr;
    gulong probe = 0;
    std::atomic<qint64> beginAt{-1};
};

namespace {

GstPadProbeReturn OnSinkEvent(GstPad*, GstPadProbeInfo* info, gpointer data)
{
    auto* sink = static_cast<MediaExactSeek::SinkPad*>(data);
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    if (GST_EVENT_TYPE(event) != GST_EVENT_SEGMENT)
        return GST_PAD_PROBE_OK;
    const qint64 beginAt = sink->beginAt.exchange(-1);
    const GstSegment* segment = nullptr;
    gst_event_parse_segment(event, &segment);
    if (beginAt < 0 || segment->format != GST_FORMAT_TIME || segment->rate <= 0
        || guint64(beginAt) <= segment->start
        || (GST_CLOCK_TIME_IS_VALID(segment->stop) && guint64(beginAt) >= segment->stop))
        return GST_PAD_PROBE_OK;
    GstSegment moved;
    gst_segment_copy_into(segment, &moved);
    moved.time += beginAt - moved.start;
    moved.start = moved.position = beginAt;
    GstEvent* replacement = gst_event_new_segment(&moved);
    gst_event_set_seqnum(replacement, gst_event_get_seqnum(event));
    gst_event_unref(event);
    GST_PAD_PROBE_INFO_DATA(info) = replacement;
    return GST_PAD_PROBE_OK;
}

} // namespace

MediaExactSeek::MediaExactSeek(std::initializer_list<GstElement*> sinks)
{
    for (GstElement* sink : sinks) {
        GstPad* pad = gst_element_get_static_pad(sink, "sink");
        if (!pad)
            continue;
        auto seen = std::make_unique<SinkPad>();
        seen->pad = pad;
        seen->probe = gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, OnSinkEvent,
                                        seen.get(), nullptr);
        pads_.push_back(std::move(seen));
    }
}

MediaExactSeek::~MediaExactSeek()
{
    for (const auto& sink : pads_) {
        gst_pad_remove_probe(sink->pad, sink->probe);
        gst_object_unref(sink->pad);
    }
}

bool MediaExactSeek::seek(GstElement* pipeline, qint64 positionNs)
{
    const auto flags = GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
    if (positionNs <= 0 || !SeeksInexactly(pipeline))
        return gst_element_seek_simple(pipeline, GST_FORMAT_TIME, flags, qMax<qint64>(0, positionNs));
    for (const auto& sink : pads_)
        sink->beginAt = positionNs;
    const bool taken =
        gst_element_seek_simple(pipeline, GST_FORMAT_TIME, flags, qMax<qint64>(0, positionNs - kLeadNs));
    if (!taken)
        for (const auto& sink : pads_)
            sink->beginAt = -1;
    return taken;
}
