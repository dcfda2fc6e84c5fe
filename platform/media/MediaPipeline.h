#pragma once
// The GStreamer side of one media player: a playbin with its sinks, loaded with one stream
// at a time. Commands run on the caller's (the window) thread and wait until the stream has
// settled; the end of the stream and errors come from the streaming threads through the
// event handler. The pipeline runs on the clock of the sound output (the sound card or the
// sound server's stream), so that the picture keeps to the sound whatever the card's rate and
// latency. The end of a playing stream with a picture is reported a few milliseconds before
// the sinks reach it (MediaStreamEnd), so that the next stream can take over without a gap,
// and its sound plays out even when the stream is closed then; the end of sound alone is
// reported when the output has played its last sample. MediaPlayer builds the player's
// behaviour on top of this.
#include <QImage>
#include <QSize>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class MediaExactSeek;
class MediaPauseTail;
class MediaSoundFlowWatch;
class MediaStateWorker;
class MediaStreamEnd;

typedef struct _GstElement GstElement;
typedef struct _GstMessage GstMessage;

struct MediaSinkChoice {
    bool fakeAudio = false; // fakesink keeping the clock instead of the sound output
    bool fakeVideo = false; // fakevideosink keeping the clock instead of a window
};

class MediaPipeline {
public:
    // SoundStalled: the sound server stalled under the playing stream (MediaSoundFlowWatch);
    // the output's clock has lost its hold on the card, and the output wants renewing.
    enum class Event { EndOfStream, Error, SoundStalled };
    using EventHandler = std::function<void(Event)>; // called on a streaming thread

    MediaPipeline(MediaSinkChoice sinks, EventHandler onEvent);
    ~MediaPipeline();
    MediaPipeline(const MediaPipeline&) = delete;
    MediaPipeline& operator=(const MediaPipeline&) = delete;

    // Loads the stream and waits until its first frame is ready, paused. Returns an empty
    // text, or the reason of the failure; a failed stream is unloaded again.
    QString load(const QString& uri, int timeoutMs);
    // Begins to load the stream and returns at once: the stream before it is unloaded and the
    // new one started on a thread of the pipeline's own. The first frame is ready once
    // settling() tells so, or waitUntilSettled() has returned no failure.
    void startLoad(const QString& uri);
    // Whether the last state change has completed, without waiting: an empty optional while
    // it goes on, else an empty text or the reason of the failure.
    std::optional<QString> settling() const;
    // Waits until the last state change has completed: the pipeline has its frame (paused) or
    // runs (playing). Returns the reason when it fails.
    QString waitUntilSettled(int timeoutMs);
    // The reason given for a stream that did not reach its first frame within timeoutMs.
    static QString notReadyWithin(int timeoutMs);
    void unload();
    // The same, on the pipeline's own thread: the caller does not wait for the streaming
    // threads to end.
    void unloadInBackground();
    // Stops the stream where it is at once, without waiting for the streaming threads to end
    // (which takes a few milliseconds); unload() or the next load() frees it.
    void halt();
    void play();
    void pause();                   // waits until paused
    void seek(qint64 streamTimeNs); // waits until the frame there is ready
    // Back to the first frame as after loading, paused. Demuxers that seek by byte offsets
    // (MPEG program streams, ASF) land behind the start when asked to seek to it.
    void restart();

    qint64 positionNs() const; // stream time; -1 when unknown
    qint64 durationNs() const; // -1 when unknown
    qint64 bitRate() const;    // bits a second of the streams played; 0 when unknown
    QSize videoSize() const;   // the picture's natural size; empty without video
    QString errorText() const; // the first error since the stream was loaded

    // Where the video is drawn: a native window and its size, or 0 for a window of the
    // sink's own. Holds for the streams loaded later too. A sink that cannot scale gets the
    // picture scaled to that size.
    void setWindow(quintptr handle, QSize size);
    void expose();
    // The picture the sink shows now, scaled to the size; a null image without one.
    QImage shownFrame(QSize size) const;

    void setGains(double left, double right);

    GstElement* playbin() const { return playbin_; }

    // Takes every message of the pipeline's bus, on the thread that posts it.
    void handleBusMessage(GstMessage* message);

private:
    void updateScaledSize(QSize size);
    void refreshPausedFrame();
    void giveWindowAgain();
    void renewSoundOutput(bool fromStart);
    void letTailPlayOut();
    void forgetEnd();

    EventHandler onEvent_;
    std::unique_ptr<MediaStateWorker> stateWorker_;
    std::atomic<bool> loading_{false};     // a load posted to stateWorker_ has not begun to preroll
    std::atomic<bool> synthesizes_{false}; // a MIDI synthesizer was set up since the last unload
    std::atomic<bool> muted_{false};       // the program's volume is 0
    // The stream's end and errors count; not while the stream before a load is torn down.
    std::atomic<bool> listening_{true};
    std::unique_ptr<MediaStreamEnd> streamEnd_;
    std::unique_ptr<MediaExactSeek> exactSeek_;
    std::unique_ptr<MediaPauseTail> pauseTail_; // the sound heard after a pause
    std::unique_ptr<MediaSoundFlowWatch> soundFlow_; // only on an output with its own clock
    GstElement* playbin_ = nullptr;
    GstElement* videoSink_ = nullptr;   // what playbin draws into; owned by playbin
    GstElement* overlay_ = nullptr;     // the element that takes the window handle
    GstElement* scaleFilter_ = nullptr; // caps filter before a sink that cannot scale
    GstElement* panorama_ = nullptr;
    GstElement* audioSink_ = nullptr; // the sound output chain given to playbin; owned by it
    GstElement* volume_ = nullptr;    // the program's volume, in that chain
    QSize scaledSize_;
    bool halted_ = false;        // the stream is stopped and waits to be unloaded
    bool windowSettled_ = false; // the window was given to the stream loaded last
    bool onFirstFrame_ = false;  // the stream stands where it loaded: neither played nor moved
    // The end of the present stream: reported ahead of the sinks (endReported_), reached by
    // them (sinksEnded_), and a stream halted after the one and before the other, whose sound
    // still plays out (tailPlaying_).
    std::mutex endMutex_;
    std::condition_variable endChanged_;
    bool endReported_ = false;
    bool sinksEnded_ = false;
    bool tailPlaying_ = false;
    mutable std::mutex mutex_; // guards what the streaming threads read or write below
    QString error_;
    quintptr windowHandle_ = 0;
    QSize windowSize_;
};
