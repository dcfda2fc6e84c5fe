#pragma once
// A flushing seek that lands exactly where it was asked to, also in a stream whose demuxer
// does not seek exactly. The MPEG program stream demuxer starts at the pack of the position
// sought, whatever the flags: the picture then waits for the next key frame (up to a group of
// pictures later) and the sound muxed ahead of its time up to there is lost. For such a stream
// the seek starts from well before the position, and the sinks are told that the segment
// begins at the position itself: they drop what comes before it (the sound to the sample), so
// that the first frame and the first sound are those of the position.
#include <QtGlobal>
#include <atomic>
#include <memory>
#include <vector>

typedef struct _GstElement GstElement;

class MediaExactSeek {
public:
    // The sinks of the pipeline, before it runs and before anything else watches their data;
    // it is to go before the pipeline leaves the paused state for good.
    explicit MediaExactSeek(std::initializer_list<GstElement*> sinks);
    ~MediaExactSeek();
    MediaExactSeek(const MediaExactSeek&) = delete;
    MediaExactSeek& operator=(const MediaExactSeek&) = delete;

    // Sends the seek to the pipeline; returns whether it was taken.
    bool seek(GstElement* pipeline, qint64 positionNs);

    struct SinkPad;

private:
    std::vector<std::unique_ptr<SinkPad>> pads_;
};
