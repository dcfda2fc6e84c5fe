#include "MediaSoundFlowWatch.h"

#include <gst/gst.h>

namespace {

// A gap longer than this between two buffers taken by a playing output may be a stall; the
// output takes a buffer every few tens of milliseconds while its server plays.
constexpr qint64 kGapUs = 150 * 1000;

GstPadProbeReturn OnData(GstPad* pad, GstPadProbeInfo* info, gpointer watch)
{
    auto* self = static_cast<MediaSoundFlowWatch*>(watch);
    if (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_BUFFER)
        self->noteBuffer(pad, GST_PAD_PROBE_INFO_BUFFER(info));
    else
        self->noteFlush(); // a seek: what comes next starts a new flow
    return GST_PAD_PROBE_OK;
}

// Whether the element plays, and no change of its state is under way (read as it stands: a
// streaming thread does not wait for a state change).
bool Plays(GstElement* element)
{
    GST_OBJECT_LOCK(element);
    const bool plays = GST_STATE(element) == GST_STATE_PLAYING
                       && GST_STATE_PENDING(element) == GST_STATE_VOID_PENDING;
    GST_OBJECT_UNLOCK(element);
    return plays;
}

// How far ahead of the pipeline's clock the buffer comes to the element's pad (below zero:
// behind its time); false when that is not known.
bool LeadOf(GstElement* element, GstPad* pad, GstBuffer* buffer, qint64& lead)
{
    if (!GST_BUFFER_PTS_IS_VALID(buffer))
        return false;
    bool known = false;
    GstClock* clock = gst_element_get_clock(element);
    GstEvent* event = gst_pad_get_sticky_event(pad, GST_EVENT_SEGMENT, 0);
    if (clock && event) {
        const GstSegment* segment = nullptr;
        gst_event_parse_segment(event, &segment);
        const guint64 running =
            gst_segment_to_running_time(segment, GST_FORMAT_TIME, GST_BUFFER_PTS(buffer));
        known = GST_CLOCK_TIME_IS_VALID(running);
        if (known)
            lead = qint64(running)
                   - qint64(gst_clock_get_time(clock) - gst_element_get_base_time(element));
    }
    if (event)
        gst_event_unref(event);
    if (clock)
        gst_object_unref(clock);
    return known;
}

// Whether the sound piled up before the output: the first queue upstream of the pad (the
// player's sound chain has one, a few elements up) is half full or more. A queue is the
// limit of what it may hold; none found: not known, and not taken for piled up.
bool PiledUpBefore(GstPad* pad)
{
    bool piled = false;
    GstPad* peer = gst_pad_get_peer(pad);
    for (int hops = 0; peer && hops < 8; ++hops) {
        GstElement* element = gst_pad_get_parent_element(peer);
        gst_object_unref(peer);
        peer = nullptr;
        if (!element)
            break;
        GstElementFactory* factory = gst_element_get_factory(element);
        if (factory && g_str_equal(GST_OBJECT_NAME(factory), "queue")) {
            guint buffers = 0, maxBuffers = 0;
            guint64 time = 0, maxTime = 0;
            g_object_get(element, "current-level-buffers", &buffers, "max-size-buffers",
                         &maxBuffers, "current-level-time", &time, "max-size-time", &maxTime,
                         nullptr);
            piled = (maxTime > 0 && time * 2 >= maxTime)
                    || (maxBuffers > 0 && buffers * 2 >= maxBuffers);
            gst_object_unref(element);
            break;
        }
        if (GstPad* sink = gst_element_get_static_pad(element, "sink")) {
            peer = gst_pad_get_peer(sink);
            gst_object_unref(sink);
        }
        gst_object_unref(element);
    }
    if (peer)
        gst_object_unref(peer);
    return piled;
}

} // namespace

MediaSoundFlowWatch::MediaSoundFlowWatch(GstElement* output, std::function<void()> stalled)
    : output_(output), stalled_(std::move(stalled))
{
    pad_ = gst_element_get_static_pad(output, "sink");
    probe_ = gst_pad_add_probe(pad_,
                               GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER
                                               | GST_PAD_PROBE_TYPE_EVENT_FLUSH),
                               OnData, this, nullptr);
}

MediaSoundFlowWatch::~MediaSoundFlowWatch()
{
    gst_pad_remove_probe(pad_, probe_);
    gst_object_unref(pad_);
}

void MediaSoundFlowWatch::start(bool watched)
{
    std::lock_guard lock(mutex_);
    armed_ = watched;
    restartFlow();
}

void MediaSoundFlowWatch::noteFlush()
{
    std::lock_guard lock(mutex_);
    restartFlow();
}

void MediaSoundFlowWatch::restartFlow()
{
    lastUs_ = flowStartUs_ = spanStartUs_ = 0;
    spanLeastNs_ = previousLeastNs_ = kUnknown;
}

// How far ahead the output was filled before this buffer (kUnknown: not yet known); then notes
// the buffer's lead. The buffers of the first moments of a flow, while the output fills up,
// tell nothing of it.
qint64 MediaSoundFlowWatch::noteLead(qint64 now, qint64 lead)
{
    const qint64 filled = qMin(previousLeastNs_, spanLeastNs_);
    if (flowStartUs_ == 0)
        flowStartUs_ = now;
    if (now - flowStartUs_ < kFillingUs)
        return filled;
    if (spanStartUs_ == 0 || now - spanStartUs_ > kSpanUs) {
        previousLeastNs_ = spanLeastNs_;
        spanLeastNs_ = kUnknown;
        spanStartUs_ = now;
    }
    spanLeastNs_ = qMin(spanLeastNs_, lead);
    return filled;
}

void MediaSoundFlowWatch::noteBuffer(GstPad* pad, GstBuffer* buffer)
{
    const qint64 now = g_get_monotonic_time();
    qint64 lead = 0;
    // Only buffers that a playing output takes count: a paused one holds them back.
    const bool counts = Plays(output_) && LeadOf(output_, pad, buffer, lead);
    bool stalled = false;
    {
        std::lock_guard lock(mutex_);
        if (!counts) {
            restartFlow();
            return;
        }
        const qint64 gapUs = lastUs_ > 0 ? now - lastUs_ : 0;
        const qint64 filled = noteLead(now, lead);
        // The clock ran on while the output took nothing: the buffer comes behind the fill by
        // most of the gap.
        stalled = armed_ && lastUs_ > 0 && gapUs > kGapUs && filled != kUnknown
                  && (filled - lead) / 1000 > gapUs / 2;
        lastUs_ = now;
    }
    // ... and the sound waited before the output meanwhile: it was the output that held it.
    if (stalled && PiledUpBefore(pad)) {
        {
            std::lock_guard lock(mutex_);
            if (!armed_)
                return;
            armed_ = false; // until it plays again
        }
        stalled_();
    }
}
