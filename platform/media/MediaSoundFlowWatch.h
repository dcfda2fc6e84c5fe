#pragma once
// Watches the sound that reaches an output with a clock of its own (a sound server's stream)
// while the pipeline plays, and tells once a play when the server stalled under it.
//
// The pipeline runs on that output's clock, which the client library interpolates and
// smooths between the server's reports. When the server stands still for a while, that clock
// runs on as if the card still played, and afterwards it takes the time the card lost for
// drift, which it follows back over tens of seconds: sound and picture stay apart that long.
// A renewed output (a fresh stream, with a fresh clock) is on the card again at once.
//
// A stall shows at the output as a gap of more than 150 ms before a buffer that then comes
// behind the output's usual fill by most of the gap (the clock ran on while the server took
// nothing), while the sound piled up in the queue before the output (it was the output that
// held it back). Sound that stops coming for other reasons shows only part of that: after a
// hole in the sound's time stamps the output waits as long (for the hole to play, once it has
// believed it), but the buffer after it comes as far ahead as ever; when the source is slow or
// the decoder starves, the buffer comes late too, but nothing piled up before the output.
// The first buffers after play or a seek, while the output fills, tell nothing and are not
// counted; the output must play for a gap to count.
#include <QtGlobal>
#include <functional>
#include <limits>
#include <mutex>

typedef struct _GstElement GstElement;
typedef struct _GstPad GstPad;
typedef struct _GstBuffer GstBuffer;

class MediaSoundFlowWatch {
public:
    // `output`: the sound output's bin or sink, whose sink pad the sound enters; `stalled` is
    // called on the streaming thread.
    MediaSoundFlowWatch(GstElement* output, std::function<void()> stalled);
    ~MediaSoundFlowWatch();
    MediaSoundFlowWatch(const MediaSoundFlowWatch&) = delete;
    MediaSoundFlowWatch& operator=(const MediaSoundFlowWatch&) = delete;

    // The pipeline plays: one stall counts from now on, if `watched` (the output has a clock of
    // its own). Buffers count only while the output plays, and not the first one after it did
    // not, nor after a seek.
    void start(bool watched);

    // On the streaming thread.
    void noteBuffer(GstPad* pad, GstBuffer* buffer);
    void noteFlush();

private:
    static constexpr qint64 kSpanUs = 2000 * 1000;
    static constexpr qint64 kFillingUs = 500 * 1000;
    static constexpr qint64 kUnknown = std::numeric_limits<qint64>::max();

    void restartFlow();
    qint64 noteLead(qint64 now, qint64 lead);

    GstElement* output_;
    GstPad* pad_ = nullptr;
    unsigned long probe_ = 0;
    std::function<void()> stalled_;
    std::mutex mutex_;
    bool armed_ = false; // a stall is yet to be told in this play
    // When the last buffer came to the playing output, and the first of this flow
    // (g_get_monotonic_time; 0: none yet since the flow began).
    qint64 lastUs_ = 0;
    qint64 flowStartUs_ = 0;
    // How far ahead of the clock the output is filled while it flows: the least lead of the
    // buffers it took over the span before and the present one, of kSpanUs each (the buffers
    // behind a hole in the time stamps come as far ahead again as the hole is long, for as
    // long as the output takes to believe the hole: a second, its discont-wait).
    qint64 spanStartUs_ = 0;
    qint64 spanLeastNs_ = kUnknown;
    qint64 previousLeastNs_ = kUnknown;
};
