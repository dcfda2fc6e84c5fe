#pragma once
// What reaches the audience, timed on the steady clock: the sound at the sound server's sink,
// recorded from its monitor with parec, and the frames a video sink shows. Tests that play
// sound run against the private PulseAudio server that scripts/test.sh starts (PULSE_SERVER).
#include <QString>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

typedef struct _GstElement GstElement;

// Milliseconds on the steady clock, the time base of both recordings.
inline double SteadyMs()
{
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Whether a sound server has been named for the tests; without one the sound tests skip.
bool SoundServerNamed();

// Records the default sink's monitor from construction to destruction. A sample's time is
// known from when the samples arrive: the earliest estimate of the recording's start over all
// reads is the true one, within parec's latency of a few milliseconds.
class SoundSinkRecording {
public:
    static constexpr int kRate = 8000; // one channel

    SoundSinkRecording();
    ~SoundSinkRecording();
    SoundSinkRecording(const SoundSinkRecording&) = delete;
    SoundSinkRecording& operator=(const SoundSinkRecording&) = delete;

    bool running() const { return pid_ > 0; }
    // The time of the first sound at or after `fromMs` (steady ms), or -1.
    double onsetAfter(double fromMs) const;
    // The time of the last sound before `beforeMs`, or -1.
    double lastSoundBefore(double beforeMs) const;
    // The start of the first quiet of at least `quietMs` at or after `fromMs` (a tone crosses
    // zero, but briefly), or -1 when the sound goes on to the end of the recording.
    double silenceAfter(double fromMs, double quietMs = 5) const;
    // Sound after `fromMs`: the samples that reach this level count (the test clips play at a
    // quarter of full scale and more).
    static constexpr int kLevel = 1500;

private:
    void waitForFirstSamples();
    void read();
    double timeOf(size_t sample) const { return start_ + sample * 1000.0 / kRate; }

    int pid_ = -1;
    int fd_ = -1;
    std::thread reader_;
    mutable std::mutex mutex_;
    std::vector<int16_t> samples_;
    double start_ = 1e300; // steady ms of the first sample
};

// Notes the frames that a player's video sink shows, by polling the sink's last sample from a
// thread: each frame's stream time and when it was first seen.
class ShownFrames {
public:
    struct Frame {
        qint64 ptsMs;
        double atMs; // steady
    };
    explicit ShownFrames(GstElement* playbin);
    ~ShownFrames();
    ShownFrames(const ShownFrames&) = delete;
    ShownFrames& operator=(const ShownFrames&) = delete;
    std::vector<Frame> frames() const;
    // How late the first new frame after `fromMs` (steady) came: the first frame seen then
    // whose stream time is past `fromPtsMs`, the stream time played from, against the moment
    // `fromMs` and its stream time. kNoFrame when no such frame came, which fails any check
    // of lateness.
    double latenessAfter(double fromMs, qint64 fromPtsMs = 0) const;
    static constexpr double kNoFrame = 1e9;

private:
    void poll();
    GstElement* sink_ = nullptr;
    std::atomic<bool> stop_{false};
    std::thread poller_;
    mutable std::mutex mutex_;
    std::vector<Frame> frames_;
};

// A clip of `seconds` with a steady tone from its first sample to its last: with a test
// picture at 25 frames a second as MJPEG and PCM in AVI, or sound alone as WAV. An empty text,
// or why it could not be made.
QString MakeToneClip(const QString& path, double seconds, bool withVideo = true);
