#include "MediaPauseTail.h"

#include "BinElements.h"

#include <chrono>
#include <gst/audio/audio.h>
#include <thread>

namespace {

// When the server's word on the read index after a pause can be taken: the server is asked
// as the stream stops and again 10 and 30 ms later, and a card that takes back what it held
// has done so within the first few milliseconds.
constexpr qint64 kSettleNs = 40 * GST_MSECOND;

qint64 MonotonicNs()
{
    return g_get_monotonic_time() * GST_USECOND;
}

// The sink of the output that plays to a sound server and keeps the server's read index in
// its ring buffer (pulsesink, also before PipeWire's server). A sink that writes to a card
// itself counts there what it wrote, not what was read, and drops it when shut; none then.
GstAudioBaseSink* ServerSinkIn(GstElement* output)
{
    GstElement* sink = FindElementIn(output, [](GstElement* e) {
        return MadeBy(e, "pulsesink") && GST_IS_AUDIO_BASE_SINK(e);
    });
    return sink ? GST_AUDIO_BASE_SINK(sink) : nullptr;
}

} // namespace

MediaPauseTail::~MediaPauseTail()
{
    forget();
}

void MediaPauseTail::forget()
{
    if (sink_)
        gst_object_unref(sink_);
    sink_ = nullptr;
    clockAtPauseNs_ = -1;
}

void MediaPauseTail::notePause(GstElement* output)
{
    forget();
    GstState state = GST_STATE_NULL;
    gst_element_get_state(output, &state, nullptr, 0);
    if (state != GST_STATE_PLAYING)
        return; // it stands already: no card plays it
    sink_ = ServerSinkIn(output);
    if (!sink_ || !GST_IS_AUDIO_CLOCK(sink_->provided_clock)) {
        forget();
        return;
    }
    clockAtPauseNs_ = qint64(gst_audio_clock_get_time(GST_AUDIO_CLOCK_CAST(sink_->provided_clock)));
    if (!GST_CLOCK_TIME_IS_VALID(GstClockTime(clockAtPauseNs_)))
        forget();
    pausedAtNs_ = MonotonicNs();
}

void MediaPauseTail::notePaused()
{
    pausedAtNs_ = MonotonicNs();
}

qint64 MediaPauseTail::heardAfterPause()
{
    if (!sink_)
        return 0;
    const qint64 wait = pausedAtNs_ + kSettleNs - MonotonicNs();
    if (wait > 0)
        std::this_thread::sleep_for(std::chrono::nanoseconds(wait));
    GstAudioRingBuffer* ring = sink_->ringbuffer;
    if (!ring || !gst_audio_ring_buffer_is_acquired(ring))
        return 0;
    const qint64 segment = ring->spec.segsize;
    const qint64 bytesPerSecond = qint64(GST_AUDIO_INFO_RATE(&ring->spec.info))
                                  * GST_AUDIO_INFO_BPF(&ring->spec.info);
    if (segment <= 0 || bytesPerSecond <= 0)
        return 0;
    // The ring buffer holds the read index rounded up to whole segments: the segment before
    // is surely read, so that no sound is skipped (at most a segment of it heard again).
    const qint64 read = qint64(g_atomic_int_get(&ring->segdone) - 1) * segment;
    if (read <= 0)
        return 0;
    const qint64 readNs = qint64(gst_util_uint64_scale(guint64(read), GST_SECOND, guint64(bytesPerSecond)));
    return qMax<qint64>(0, readNs - clockAtPauseNs_);
}
