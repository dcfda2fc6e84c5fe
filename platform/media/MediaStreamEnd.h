#pragma once
// When a playing stream will end. The sinks of a pipeline are told of the end of their
// stream while its last data still waits for its time: from then on the moment of the end is
// known, as the running time at which the last data of the sinks in use is due. The watch
// fires a little ahead of that moment, on the pipeline's clock, so that whatever follows the
// stream can start in time to take over at the end itself; the sinks' own end of stream
// still follows, at the end. A stream whose sinks are all to be followed only at the end
// (sound alone, which would be cut) is left to the sinks' own end of stream.
#include <QtGlobal>
#include <functional>
#include <memory>

typedef struct _GstElement GstElement;

class MediaStreamEnd {
public:
    // onEnd is called on a thread of the clock, at most once for each arm().
    MediaStreamEnd(std::function<void()> onEnd, qint64 leadNs);
    ~MediaStreamEnd();
    MediaStreamEnd(const MediaStreamEnd&) = delete;
    MediaStreamEnd& operator=(const MediaStreamEnd&) = delete;

    // Whether a sink's stream is taken over ahead of its end, or only at it: the watch fires
    // only for a stream in which a sink of the first kind is in use.
    enum Takeover { Ahead, AtItsEnd };
    // A sink of the pipeline, before the pipeline runs.
    void watch(GstElement* sink, Takeover takeover = Ahead);
    void reset();                   // a new stream, or the stream played from elsewhere
    void arm(GstElement* pipeline); // the pipeline has just begun to play
    void disarm();                  // it pauses, stops or unloads

    struct State;

private:
    std::shared_ptr<State> state_;
};
