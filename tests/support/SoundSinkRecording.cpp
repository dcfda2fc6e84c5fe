/*
 * Records the sink's monitor by spawning parec as raw 16-bit mono at kRate into a pipe. A reader
 * thread decodes the samples into a vector under the mutex and estimates the steady time of the
 * first sample. The queries convert steady milliseconds into sample indices and scan for samples
 * at or above kLevel. ShownFrames polls a video sink's last sample on its own thread. MakeToneClip
 * builds a pipeline description and runs it to its end.
 */
#include "SoundSinkRecording.h"

#include "PipelineRun.h"

#include <QByteArray>
#include <cstdlib>
#include <gst/gst.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Passing environ lets parec inherit PULSE_SERVER and the rest of the test's environment.
extern char** environ;

bool SoundServerNamed()
{
    return !qEnvironmentVariableIsEmpty("PULSE_SERVER");
}

SoundSinkRecording::SoundSinkRecording()
{
    int pipeEnds[2];
    // When this fails, pid_ and fd_ stay -1, so running() is false and the destructor does
    // nothing.
    if (pipe(pipeEnds) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    const QByteArray rate = QByteArray::number(kRate);
    const char* argv[] = {"parec",
                          "--raw",
                          "--format=s16le",
                          "--channels=1",
                          "--rate",
                          rate.constData(),
                          "--latency-msec=5",
                          "-d",
                          "@DEFAULT_MONITOR@",
                          nullptr};
    pid_t pid = -1;
    // When the spawn fails, pid_ stays -1, but fd_ still takes the read end, and the destructor
    // closes it.
    if (posix_spawnp(&pid, "parec", &actions, nullptr, const_cast<char**>(argv), environ) == 0)
        pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its write end, so once parec exits the read end reports end of file and the
    // reader thread can be joined.
    close(pipeEnds[1]);
    fd_ = pipeEnds[0];
    if (pid_ > 0) {
        reader_ = std::thread([this] { read(); });
        waitForFirstSamples();
    }
}

// While nothing plays, a null sink renders silence up to two seconds ahead, and a stream
// that starts then can take back only as much of that as its own latency: its sound waits
// behind the rest. The recording asks for a short latency, and the sink delivers its first
// samples once it is back in step with the clock; from then on a stream sounds at once.
void SoundSinkRecording::waitForFirstSamples()
{
    // After five seconds without samples it gives up silently, and later queries simply see less
    // sound.
    const double until = SteadyMs() + 5000;
    while (SteadyMs() < until) {
        {
            std::lock_guard lock(mutex_);
            if (!samples_.empty())
                return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

SoundSinkRecording::~SoundSinkRecording()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    if (reader_.joinable())
        reader_.join();
    if (fd_ >= 0)
        close(fd_);
}

void SoundSinkRecording::read()
{
    char buffer[4096];
    size_t bytes = 0;
    for (;;) {
        // A result of 0 at end of file, or -1 on error, ends the thread.
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got <= 0)
            return;
        const double now = SteadyMs();
        std::lock_guard lock(mutex_);
        for (ssize_t i = 0; i + 1 < got; i += 2)
            samples_.push_back(int16_t(uint8_t(buffer[i]) | (uint8_t(buffer[i + 1]) << 8)));
        bytes += size_t(got);
        // Any delay in delivery only makes this estimate later, so the smallest value is kept. For
        // example, 16000 bytes in total are 8000 samples, or 1000 ms, so a read arriving at 5000
        // ms gives 4000.
        const double start = now - (bytes / 2) * 1000.0 / kRate;
        if (start < start_)
            start_ = start;
    }
}

double SoundSinkRecording::onsetAfter(double fromMs) const
{
    std::lock_guard lock(mutex_);
    // This turns the steady time into a sample index, so a time 250 ms after start_ becomes index
    // 2000. Times before the recording begin at index 0.
    const double first = (fromMs - start_) * kRate / 1000.0;
    for (size_t i = first > 0 ? size_t(first) : 0; i < samples_.size(); ++i)
        if (std::abs(samples_[i]) >= kLevel)
            return timeOf(i);
    return -1;
}

double SoundSinkRecording::lastSoundBefore(double beforeMs) const
{
    std::lock_guard lock(mutex_);
    const double last = (beforeMs - start_) * kRate / 1000.0;
    // The index is clamped to the samples recorded so far, and a time at or before the start gives
    // -1.
    size_t end = last > 0 ? std::min(samples_.size(), size_t(last)) : 0;
    while (end > 0) {
        --end;
        if (std::abs(samples_[end]) >= kLevel)
            return timeOf(end);
    }
    return -1;
}

double SoundSinkRecording::silenceAfter(double fromMs, double quietMs) const
{
    std::lock_guard lock(mutex_);
    const double first = (fromMs - start_) * kRate / 1000.0;
    // With the default of 5 ms, a run of 40 quiet samples is needed.
    const size_t run = size_t(quietMs * kRate / 1000.0);
    size_t quiet = 0;
    for (size_t i = first > 0 ? size_t(first) : 0; i < samples_.size(); ++i) {
        // Each loud sample resets the count of consecutive quiet samples.
        quiet = std::abs(samples_[i]) >= kLevel ? 0 : quiet + 1;
        // The value i + 1 - quiet is the index of the first sample of the quiet run.
        if (quiet >= run)
            return timeOf(i + 1 - quiet);
    }
    return -1;
}

namespace {

// The element of a sink (perhaps a bin around one) that keeps the last sample shown.
GstElement* ShowingSink(GstElement* sink)
{
    // The caller gets a reference of its own either way, taken here or by the recursion.
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(sink), "last-sample"))
        return GST_ELEMENT(gst_object_ref(sink));
    if (!GST_IS_BIN(sink))
        return nullptr;
    GstElement* found = nullptr;
    GstIterator* it = gst_bin_iterate_sinks(GST_BIN(sink));
    GValue item = G_VALUE_INIT;
    // The search goes depth first into nested bins and stops at the first element found.
    while (!found && gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
        found = ShowingSink(GST_ELEMENT(g_value_get_object(&item)));
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(it);
    return found;
}

} // namespace

ShownFrames::ShownFrames(GstElement* playbin)
{
    GstElement* videoSink = nullptr;
    // The caller unrefs the sink it gets here. Without a video sink, sink_ stays null and poll()
    // returns at once.
    g_object_get(playbin, "video-sink", &videoSink, nullptr);
    if (videoSink) {
        sink_ = ShowingSink(videoSink);
        gst_object_unref(videoSink);
    }
    poller_ = std::thread([this] { poll(); });
}

ShownFrames::~ShownFrames()
{
    // The poll loop sees this flag within one 2 ms sleep.
    stop_ = true;
    poller_.join();
    if (sink_)
        gst_object_unref(sink_);
}

void ShownFrames::poll()
{
    GstClockTime last = GST_CLOCK_TIME_NONE;
    while (!stop_ && sink_) {
        GstSample* sample = nullptr;
        g_object_get(sink_, "last-sample", &sample, nullptr);
        GstBuffer* buffer = sample ? gst_sample_get_buffer(sample) : nullptr;
        // Only a change of PTS counts as a new frame, and atMs is when it was first seen.
        if (buffer && GST_BUFFER_PTS(buffer) != last) {
            last = GST_BUFFER_PTS(buffer);
            std::lock_guard lock(mutex_);
            frames_.push_back({qint64(last / GST_MSECOND), SteadyMs()});
        }
        if (sample)
            gst_sample_unref(sample);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

std::vector<ShownFrames::Frame> ShownFrames::frames() const
{
    std::lock_guard lock(mutex_);
    return frames_;
}

// For example, with fromMs 1000 and fromPtsMs 0, a frame with PTS 40 seen at 1100 was due at 1040,
// so it is 60 ms late.
double ShownFrames::latenessAfter(double fromMs, qint64 fromPtsMs) const
{
    // The frame at `fromPtsMs`, shown while the player waited, is no new one.
    for (const Frame& f : frames())
        if (f.atMs >= fromMs && f.ptsMs > fromPtsMs + 20)
            return f.atMs - (fromMs + f.ptsMs - fromPtsMs);
    return kNoFrame;
}

QString MakeToneClip(const QString& path, double seconds, bool withVideo)
{
    // Each buffer holds 441 samples, or 10 ms, so a 2 s clip has 200 audio buffers and 50 frames.
    const int frames = int(seconds * 25);
    const int samples = int(seconds * 44100);
    // A full-scale sine at a quarter volume: loud from the first sample on.
    QString line = QStringLiteral("audiotestsrc wave=sine freq=440 volume=0.4 samplesperbuffer=441 "
                                  "num-buffers=%1 ! audio/x-raw,format=S16LE,rate=44100,"
                                  "channels=1 ! ")
                       .arg(samples / 441);
    // The "m." feeds the audio branch into the muxer named m. Without video, the same open audio
    // chain ends in wavenc instead.
    if (withVideo)
        line += QStringLiteral("m. videotestsrc pattern=smpte num-buffers=%1 ! "
                               "video/x-raw,width=160,height=120,framerate=25/1 ! jpegenc ! "
                               "avimux name=m ! filesink location=\"%2\"")
                    .arg(frames)
                    .arg(path);
    else
        line += QStringLiteral("wavenc ! filesink location=\"%1\"").arg(path);
    return RunPipelineToEnd(line, 60);
}
