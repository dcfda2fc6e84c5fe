// When the sound output tells that its sound server stalled (MediaPipeline::Event::
// SoundStalled, on which the player renews the output): once when the server stood still under
// a playing stream, and never when the sound stopped coming for other reasons, which each
// also leave the card without sound for a while: a hole in the sound's time stamps, a source
// that is slow to read, a server that stood still while the stream waited paused, a pause by
// the operator. Each case checks that the card did go without sound as the case means, so that
// a quiet stream is not taken for one that was tested.
#include "ClockedSoundCard.h"
#include "MediaPipeline.h"
#include "MediaTestHelpers.h"
#include "MonotonicMs.h"
#include "SyncClip.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <atomic>
#include <cstdio>
#include <gst/gst.h>
#include <gtest/gtest.h>
#include <mutex>

namespace {

constexpr double kClipSeconds = 10;

// The clip played from memory through appsrc, as a slow disk or network share gives it: the
// next read once `hold` is set takes `holdMs`.
struct SlowFile {
    QByteArray data;
    int holdMs = 0;
    std::atomic<bool> hold{false};
    std::mutex mutex;
    qint64 offset = 0;

    static void OnNeedData(GstElement* source, guint length, gpointer self)
    {
        static_cast<SlowFile*>(self)->read(source, length ? length : 4096);
    }
    static gboolean OnSeekData(GstElement*, guint64 offset, gpointer self)
    {
        auto* file = static_cast<SlowFile*>(self);
        std::lock_guard lock(file->mutex);
        file->offset = qint64(offset);
        return TRUE;
    }
    static void OnSourceSetup(GstElement*, GstElement* source, gpointer self)
    {
        auto* file = static_cast<SlowFile*>(self);
        g_object_set(source, "stream-type", 2 /* random access */, "size",
                     gint64(file->data.size()), nullptr);
        g_signal_connect(source, "need-data", G_CALLBACK(OnNeedData), self);
        g_signal_connect(source, "seek-data", G_CALLBACK(OnSeekData), self);
    }

    void read(GstElement* source, guint length)
    {
        GstFlowReturn flow = GST_FLOW_OK;
        std::unique_lock lock(mutex);
        if (offset >= data.size()) {
            lock.unlock();
            g_signal_emit_by_name(source, "end-of-stream", &flow);
            return;
        }
        if (hold.exchange(false)) {
            lock.unlock();
            g_usleep(gulong(holdMs) * 1000);
            lock.lock();
        }
        const qint64 size = qMin<qint64>(length, data.size() - offset);
        GstBuffer* buffer = gst_buffer_new_memdup(data.constData() + offset, gsize(size));
        GST_BUFFER_OFFSET(buffer) = guint64(offset);
        offset += size;
        lock.unlock();
        g_signal_emit_by_name(source, "push-buffer", buffer, &flow);
        gst_buffer_unref(buffer);
    }
};

struct StallCase {
    const char* name;
    SyncClipKind clip;
    int slowReadMs;       // a read of the source 3 s into play takes this long; 0: a file
    int stallWaitingMs;   // the server stalls 300 ms this far into a 2 s wait before play
    int stallPlayingMs;   // the server stalls 300 ms this far into play
    int pausePlayingMs;   // paused for 2 s this far into play
    int stalls;           // stalls told
    double silenceMs;     // the card is without sound this long at least, at most twice that
};

void PrintTo(const StallCase& c, std::ostream* os)
{
    *os << c.name;
}

class SoundStall : public testing::TestWithParam<StallCase> { };

TEST_P(SoundStall, IsToldOnlyWhenTheServerStoodStill)
{
    const StallCase& c = GetParam();
    QTemporaryDir dir;
    const QString clip = dir.filePath("tone.mpg");
    ASSERT_EQ(MakeSyncClip(clip, kClipSeconds, c.clip), QString());
    ClockedSoundCard card({1.0, ClockedSoundCard::kBuffer85Ms});
    ASSERT_EQ(card.error(), QString());

    std::atomic<int> stalls{0}, ends{0};
    MediaPipeline pipeline({false, true}, [&](MediaPipeline::Event event) {
        if (event == MediaPipeline::Event::SoundStalled)
            ++stalls;
        else if (event == MediaPipeline::Event::EndOfStream)
            ++ends;
    });
    SlowFile slow;
    QString uri = QUrl::fromLocalFile(clip).toString();
    if (c.slowReadMs) {
        QFile file(clip);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        slow.data = file.readAll();
        slow.holdMs = c.slowReadMs;
        g_signal_connect(pipeline.playbin(), "source-setup", G_CALLBACK(SlowFile::OnSourceSetup),
                         &slow);
        uri = "appsrc://";
    }
    ASSERT_EQ(pipeline.load(uri, 15000), QString());
    if (c.stallWaitingMs) {
        RunEventsFor(c.stallWaitingMs);
        card.stallServer(300);
        RunEventsFor(2000 - c.stallWaitingMs);
    }

    const double played = MonotonicMs();
    pipeline.play();
    if (c.slowReadMs) {
        RunEventsFor(3000);
        slow.hold = true;
    }
    if (c.stallPlayingMs) {
        RunEventsFor(c.stallPlayingMs);
        card.stallServer(300);
    }
    if (c.pausePlayingMs) {
        RunEventsFor(c.pausePlayingMs);
        pipeline.pause();
        RunEventsFor(2000);
        pipeline.play();
    }
    ASSERT_TRUE(WaitUntil([&] { return ends > 0; }, int(kClipSeconds * 1000) + 15000));
    RunEventsFor(300);
    pipeline.unload();

    const double first = card.firstSoundAfter(played);
    ASSERT_GE(first, 0) << "no sound at the card";
    const double silence = card.silenceMsBetween(first, card.lastSoundBefore(MonotonicMs()), 50);
    std::printf("%s: %d stalls told, the card without sound for %.0f ms\n", c.name, stalls.load(),
                silence);
    EXPECT_EQ(stalls, c.stalls);
    EXPECT_GE(silence, c.silenceMs) << "the case did not leave the card without sound";
    EXPECT_LE(silence, 2 * c.silenceMs + 300) << "more was lost than the case takes";
}

INSTANTIATE_TEST_SUITE_P(
    Media, SoundStall,
    testing::Values(StallCase{"ServerStallsWhilePlaying", SyncClipKind::Tone, 0, 0, 3000, 0, 1, 200},
                    StallCase{"SoundWithHole", SyncClipKind::ToneWithHole, 0, 0, 0, 0, 0, 500},
                    StallCase{"SlowSource", SyncClipKind::Tone, 2500, 0, 0, 0, 0, 500},
                    StallCase{"ServerStallsWhileWaiting", SyncClipKind::Tone, 0, 1000, 0, 0, 0, 0},
                    StallCase{"PausedByTheOperator", SyncClipKind::Tone, 0, 0, 0, 3000, 0, 1500}),
    [](const testing::TestParamInfo<StallCase>& info) { return std::string(info.param.name); });

} // namespace
