#pragma once
// How much sound a sound output still played after its stream paused.
//
// A sound server stops a paused stream at once on a card that can take back what it was
// given (an ALSA card behind PulseAudio, the null sink): the server rewinds the card to the
// pause and nothing more is heard. A card that cannot (a sink that writes into a pipe, some
// USB and network outputs) plays out what it held when the stream paused, up to a few hundred
// milliseconds of it. The clock of the output stops where the card had played at the pause,
// and so does the stream's position; resumed from there, what the card held would be heard
// twice.
//
// The server tells how far it has read the stream (its read index, after any rewind): after
// a pause, that is where the sound the card plays out ends. The output's clock at the pause
// tells where the card had played. The difference, read once the server has told the read
// index after the pause, is the sound heard after the pause: nothing on a card that rewinds,
// what the card held on one that does not. The sound output's sink keeps the read index in
// its ring buffer rounded up to whole segments (usually 10 ms); the figure is taken a segment
// lower, so that nothing is skipped and at most a segment is heard again.
#include <QtGlobal>

typedef struct _GstElement GstElement;
typedef struct _GstAudioBaseSink GstAudioBaseSink;

class MediaPauseTail {
public:
    MediaPauseTail() = default;
    ~MediaPauseTail();
    MediaPauseTail(const MediaPauseTail&) = delete;
    MediaPauseTail& operator=(const MediaPauseTail&) = delete;

    // Just before the pipeline pauses: where the card has played (the output's clock).
    void notePause(GstElement* output);
    // When the pipeline has paused (the output's stream is stopped on the server).
    void notePaused();
    // The sound the card played after the pause, ns: 0 when unknown or none. Waits until the
    // server has told the read index after the pause (a few tens of milliseconds after it).
    qint64 heardAfterPause();
    // The stream moved or went: what was noted no longer holds.
    void forget();

private:
    GstAudioBaseSink* sink_ = nullptr; // the output's sink whose clock was read, referenced
    qint64 clockAtPauseNs_ = -1;       // its clock's own time at the pause
    qint64 pausedAtNs_ = 0;            // when the pipeline had paused, on the monotonic clock
};
