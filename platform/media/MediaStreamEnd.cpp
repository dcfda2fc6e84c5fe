/*
 * Watches a pipeline's sink pads and schedules one single-shot wait on the pipeline's clock, lead
 * nanoseconds before the latest running time reached by any sink's data. The wait is scheduled
 * only once every linked sink has seen end of stream while the pipeline is armed. The probe on
 * each pad (OnSinkData) records segments, buffers and gaps into that pad's SinkSeen. The probe,
 * arm, disarm, reset and the destructor start or cancel the wait. All of State is guarded by its
 * mutex, and clock waits are started and cancelled only after the lock is released.
 */
#include "MediaStreamEnd.h"

#include <gst/gst.h>
#include <mutex>
#include <vector>

namespace {

// What one sink has been given of the present stream.
struct SinkSeen {
    GstPad* pad = nullptr; // the sink's pad, referenced
    bool ahead = true;     // the stream is taken over ahead of its end when this sink is used
    // The last SEGMENT event's segment. It stays UNDEFINED until one comes, and cover() ignores
    // data until then.
    GstSegment segment;
    GstClockTime end = GST_CLOCK_TIME_NONE; // running time at which its last data ends
    bool ended = false;                     // it has the end of the stream

    void forget()
    {
        // Only what belongs to the stream is cleared; pad and ahead belong to the sink and stay.
        gst_segment_init(&segment, GST_FORMAT_UNDEFINED);
        end = GST_CLOCK_TIME_NONE;
        ended = false;
    }
    // Data from `start` for `duration` (either may be unknown) has come.
    void cover(GstClockTime start, GstClockTime duration)
    {
        if (!GST_CLOCK_TIME_IS_VALID(start) || segment.format != GST_FORMAT_TIME)
            return;
        // Data with no duration counts up to its start. For example, pts 10 s with duration 40 ms
        // gives stop 10.04 s, which is cut to segment.stop when the segment ends earlier.
        GstClockTime stop = GST_CLOCK_TIME_IS_VALID(duration) ? start + duration : start;
        if (GST_CLOCK_TIME_IS_VALID(segment.stop) && stop > segment.stop)
            stop = segment.stop;
        const GstClockTime running = gst_segment_to_running_time(&segment, GST_FORMAT_TIME, stop);
        // end only grows, so a repeated buffer or data arriving out of order never moves it back.
        if (GST_CLOCK_TIME_IS_VALID(running) && (!GST_CLOCK_TIME_IS_VALID(end) || running > end))
            end = running;
    }
};

} // namespace

struct MediaStreamEnd::State {
    std::mutex mutex;
    std::function<void()> onEnd;
    GstClockTime lead = 0;
    std::vector<std::unique_ptr<SinkSeen>> sinks;
    GstElement* pipeline = nullptr; // while armed: the playing pipeline
    GstClockID pending = nullptr;   // the wait ahead of the end, referenced
    // Whether onEnd has already run for the present pending wait. It is reset each time a new wait
    // is made.
    bool fired = false;

    ~State()
    {
        // Each pad reference comes from gst_element_get_static_pad in watch().
        for (const auto& sink : sinks)
            gst_object_unref(sink->pad);
    }

    // With the lock held: once every sink in use has the end of the stream and the pipeline
    // plays, a wait for the moment just ahead of the end. The caller starts it, unlocked.
    GstClockID waitToStart()
    {
        // Nothing while disarmed, and nothing twice: a scheduled wait stands until takePending
        // removes it.
        if (!pipeline || pending)
            return nullptr;
        GstClockTime end = GST_CLOCK_TIME_NONE;
        bool ahead = false;
        for (const auto& sink : sinks) {
            // An unlinked sink is not in use in this stream; it neither holds the end back nor
            // adds to it.
            if (!gst_pad_is_linked(sink->pad))
                continue;
            if (!sink->ended)
                return nullptr;
            // One Ahead sink in use is enough. If every sink in use is AtItsEnd, nothing is
            // scheduled.
            ahead = ahead || sink->ahead;
            if (GST_CLOCK_TIME_IS_VALID(sink->end)
                && (!GST_CLOCK_TIME_IS_VALID(end) || sink->end > end))
                end = sink->end;
        }
        // Also nothing when no sink is linked (ahead stays false) or when no sink in use saw timed
        // data.
        if (!ahead || !GST_CLOCK_TIME_IS_VALID(end))
            return nullptr;
        GstClock* clock = gst_element_get_clock(pipeline);
        if (!clock)
            return nullptr;
        // The clock time of the end is base time plus running time, plus the pipeline's latency.
        // For example, base 100 s, end 30 s, latency 20 ms and lead 200 ms give 129.82 s.
        GstClockTime at = gst_element_get_base_time(pipeline) + end;
        if (GST_IS_PIPELINE(pipeline))
            at += gst_pipeline_get_latency(GST_PIPELINE(pipeline));
        // GstClockTime is unsigned, so an end closer to zero than lead is clamped to 0 rather than
        // wrapping.
        at = at > lead ? at - lead : 0;
        pending = gst_clock_new_single_shot_id(clock, at);
        gst_object_unref(clock);
        fired = false;
        // The caller gets its own reference, which Start drops; pending keeps the other, which
        // Cancel drops after takePending.
        return gst_clock_id_ref(pending);
    }

    // With the lock held: the wait, taken out to be cancelled unlocked.
    GstClockID takePending()
    {
        // Clearing pending lets waitToStart schedule again. It also makes an OnClock call for the
        // old id find a mismatch and do nothing.
        GstClockID id = pending;
        pending = nullptr;
        return id;
    }
};

namespace {

using SharedState = std::shared_ptr<MediaStreamEnd::State>;

struct ProbeData {
    SharedState state;
    SinkSeen* sink;
};

gboolean OnClock(GstClock*, GstClockTime, GstClockID id, gpointer data)
{
    MediaStreamEnd::State& state = **static_cast<SharedState*>(data);
    std::lock_guard lock(state.mutex);
    // Fires only for the wait that is still pending, only once, and not after the destructor has
    // cleared onEnd.
    if (state.pending == id && !state.fired && state.onEnd) {
        state.fired = true;
        // onEnd runs with the mutex held, so it must not call arm, disarm or reset of this object
        // directly.
        state.onEnd();
    }
    return TRUE;
}

void Start(const SharedState& state, GstClockID id)
{
    if (!id)
        return;
    // The wait holds its own heap copy of the shared pointer, which keeps State alive until the
    // clock drops the wait and deletes the copy.
    gst_clock_id_wait_async(id, OnClock, new SharedState(state),
                            [](gpointer data) { delete static_cast<SharedState*>(data); });
    gst_clock_id_unref(id);
}

void Cancel(GstClockID id)
{
    if (!id)
        return;
    // These calls are made outside the lock because OnClock takes the same mutex.
    gst_clock_id_unschedule(id);
    gst_clock_id_unref(id);
}

GstPadProbeReturn OnSinkData(GstPad*, GstPadProbeInfo* info, gpointer data)
{
    auto* probe = static_cast<ProbeData*>(data);
    MediaStreamEnd::State& state = *probe->state;
    SinkSeen& sink = *probe->sink;
    GstClockID toStart = nullptr;
    GstClockID toCancel = nullptr;
    {
        std::lock_guard lock(state.mutex);
        if (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_BUFFER) {
            GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
            sink.cover(GST_BUFFER_PTS(buffer), GST_BUFFER_DURATION(buffer));
        } else if (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_BUFFER_LIST) {
            GstBufferList* list = GST_PAD_PROBE_INFO_BUFFER_LIST(info);
            for (guint i = 0; i < gst_buffer_list_length(list); ++i) {
                GstBuffer* buffer = gst_buffer_list_get(list, i);
                sink.cover(GST_BUFFER_PTS(buffer), GST_BUFFER_DURATION(buffer));
            }
        } else if (GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info)) {
            switch (GST_EVENT_TYPE(event)) {
            case GST_EVENT_SEGMENT:
                gst_event_copy_segment(event, &sink.segment);
                break;
            case GST_EVENT_GAP: {
                GstClockTime start = GST_CLOCK_TIME_NONE, duration = GST_CLOCK_TIME_NONE;
                gst_event_parse_gap(event, &start, &duration);
                sink.cover(start, duration);
                break;
            }
            case GST_EVENT_FLUSH_STOP:
            // One sink's end is no longer known, so the whole wait is cancelled.
            case GST_EVENT_STREAM_START:
                // Played from elsewhere, or another stream: its end is not known yet.
                sink.forget();
                toCancel = state.takePending();
                break;
            case GST_EVENT_EOS:
                sink.ended = true;
                // Schedules only once every linked sink has EOS; for the earlier ones waitToStart
                // returns null.
                toStart = state.waitToStart();
                break;
            default:
                break;
            }
        }
    }
    Cancel(toCancel);
    Start(probe->state, toStart);
    return GST_PAD_PROBE_OK;
}

} // namespace

MediaStreamEnd::MediaStreamEnd(std::function<void()> onEnd, qint64 leadNs)
    : state_(std::make_shared<State>())
{
    state_->onEnd = std::move(onEnd);
    // A negative lead becomes 0.
    state_->lead = GstClockTime(qMax<qint64>(0, leadNs));
}

MediaStreamEnd::~MediaStreamEnd()
{
    GstClockID id = nullptr;
    {
        std::lock_guard lock(state_->mutex);
        // With pipeline cleared, probes that outlive this object schedule nothing, and a clock
        // callback finds no onEnd.
        state_->onEnd = nullptr;
        state_->pipeline = nullptr;
        id = state_->takePending();
    }
    Cancel(id);
}

void MediaStreamEnd::watch(GstElement* sink, Takeover takeover)
{
    GstPad* pad = gst_element_get_static_pad(sink, "sink");
    if (!pad)
        return;
    // forget() also puts the segment in UNDEFINED format.
    auto seen = std::make_unique<SinkSeen>();
    seen->forget();
    seen->pad = pad;
    seen->ahead = takeover == Ahead;
    // The SinkSeen is heap-held through unique_ptr, so this pointer stays valid while the vector
    // grows. The shared state keeps State alive for the probe.
    auto* data = new ProbeData{state_, seen.get()};
    {
        std::lock_guard lock(state_->mutex);
        state_->sinks.push_back(std::move(seen));
    }
    // Flush events reach a probe only with EVENT_FLUSH, and FLUSH_STOP needs it.
    gst_pad_add_probe(pad,
                      GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST
                                      | GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM
                                      | GST_PAD_PROBE_TYPE_EVENT_FLUSH),
                      OnSinkData, data, [](gpointer d) { delete static_cast<ProbeData*>(d); });
}

void MediaStreamEnd::reset()
{
    GstClockID id = nullptr;
    {
        std::lock_guard lock(state_->mutex);
        for (const auto& sink : state_->sinks)
            sink->forget();
        id = state_->takePending();
    }
    Cancel(id);
}

void MediaStreamEnd::arm(GstElement* pipeline)
{
    GstClockID id = nullptr;
    {
        std::lock_guard lock(state_->mutex);
        state_->pipeline = pipeline;
        // If every sink already had its EOS before play began, the wait is scheduled here at once.
        id = state_->waitToStart();
    }
    Start(state_, id);
}

void MediaStreamEnd::disarm()
{
    GstClockID id = nullptr;
    {
        std::lock_guard lock(state_->mutex);
        state_->pipeline = nullptr;
        // What the sinks have seen is kept, so a later arm can schedule again from it.
        id = state_->takePending();
    }
    Cancel(id);
}
