// Timings and resource use of the media player, run by hand:
//   build/bench/media_player_bench [cycles [clip...]]
// With clip names (clip.mpg ...) only the cycles run, over those clips.
// Plays into fake sinks that keep the clock unless MEDIA_PLAYER_OUTPUT=system is set; with
// QT_QPA_PLATFORM=xcb and a DISPLAY the video then goes into a window on that display.
//  1. open to the paused first frame, median of 50 opens per file type, beside its floor: the
//     median of 50 prerolls of a bare playbin of the same file, kept as the player keeps its;
//  2. play command to the first frame of a pre-loaded (paused) player, median of 50: the
//     first new buffer at the video sink's pad, and (fake sinks) the prerolled frame shown
//     (clip.wmv's video starts 46 ms after its sound, so its first frame waits that long);
//  3. end-of-play notification against the length, per file type;
//  4. open/play/close cycles (2,000 unless given) with threads, descriptors and resident
//     memory at the start and the end.
#include "BarePreroll.h"
#include "BenchSetting.h"
#include "BenchTiming.h"
#include "MediaPlayer.h"
#include "ProcessUsage.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QThread>
#include <QWidget>
#include <atomic>
#include <cstdio>
#include <gst/gst.h>
#include <vector>

namespace {

const char* const kClips[] = {"clip.mpg", "clip.mpeg", "clip.dat", "clip.vcr",
                              "clip.avi", "clip.wmv",  "clip.mp3", "clip.wma",
                              "clip.wav", "clip.mid",  "clip.mdi"};

// The clips of the tests.
QString Clip(const QString& name)
{
    return SourceFile(QStringLiteral("tests/data/media/") + name);
}

void RunEventsFor(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        QThread::usleep(500);
    }
}

GstPad* VideoSinkPad(MediaPlayer& player)
{
    GstElement* sink = nullptr;
    g_object_get(player.pipeline(), "video-sink", &sink, nullptr);
    GstPad* pad = gst_element_get_static_pad(sink, "sink");
    gst_object_unref(sink);
    return pad;
}

// The time of the first buffer at the pad after arm().
struct FirstBuffer {
    std::atomic<qint64> at{0};
    std::atomic<bool> armed{false};
    static GstPadProbeReturn onBuffer(GstPad*, GstPadProbeInfo*, gpointer self)
    {
        auto* me = static_cast<FirstBuffer*>(self);
        if (me->armed.exchange(false))
            me->at = NowNs();
        return GST_PAD_PROBE_OK;
    }
};

// The time the sink showed its first frame after arm() (fake video sink's hand-off).
struct FirstShown {
    std::atomic<qint64> at{0};
    std::atomic<bool> armed{false};
    static void onHandoff(GstElement*, GstBuffer*, GstPad*, gpointer self)
    {
        auto* me = static_cast<FirstShown*>(self);
        if (me->armed.exchange(false))
            me->at = NowNs();
    }
};

void OpenTimes(QWidget* display)
{
    std::printf("\n1. open to the paused first frame, median of 50 opens (ms)\n");
    for (const char* name : kClips) {
        MediaPlayer player;
        player.setDisplay(display);
        player.setDisplayRect(QRect(0, 0, 320, 240));
        player.setFileName(Clip(name));
        player.open(); // warm-up: plugins and the sound font load once
        player.close();
        BarePlaybin bare(Clip(name));
        bare.prerollMs(); // its warm-up
        std::vector<double> times, floors;
        for (int i = 0; i < 50; ++i) {
            const qint64 start = NowNs();
            player.open();
            times.push_back((NowNs() - start) / 1e6);
            player.close();
            QCoreApplication::processEvents();
            floors.push_back(bare.prerollMs());
        }
        std::printf("   %-10s %7.1f   (min %.1f, max %.1f)", name, Median(times), Smallest(times),
                    Largest(times));
        if (Smallest(floors) > 0)
            std::printf("   bare playbin preroll %7.1f   x %.2f\n", Median(floors),
                        Median(times) / Median(floors));
        else
            std::printf("   a bare playbin does not preroll it\n");
    }
}

void PlayToFirstFrame(QWidget* display)
{
    std::printf("\n2. play command to the first frame of a pre-loaded paused player,"
                " median of 50 (ms)\n");
    for (const char* name : {"clip.mpg", "clip.avi", "clip.wmv"}) {
        MediaPlayer player;
        player.setDisplay(display);
        player.setDisplayRect(QRect(0, 0, 320, 240));
        player.setFileName(Clip(name));
        FirstBuffer buffer;
        GstPad* pad = VideoSinkPad(player);
        const gulong probe = gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER,
                                               &FirstBuffer::onBuffer, &buffer, nullptr);
        FirstShown shown;
        GstElement* sink = nullptr;
        g_object_get(player.pipeline(), "video-sink", &sink, nullptr);
        const bool fake = g_object_class_find_property(G_OBJECT_GET_CLASS(sink), "signal-handoffs");
        if (fake) {
            g_object_set(sink, "signal-handoffs", TRUE, nullptr);
            g_signal_connect(sink, "handoff", G_CALLBACK(&FirstShown::onHandoff), &shown);
        }
        std::vector<double> toBuffer, toShown;
        for (int i = 0; i < 51; ++i) {
            player.open();
            player.play(); // the design pre-loads by playing and pausing at once
            player.pause();
            player.rewind();
            RunEventsFor(20);
            buffer.at = 0;
            shown.at = 0;
            buffer.armed = true;
            shown.armed = fake;
            const qint64 start = NowNs();
            player.play();
            QElapsedTimer waited;
            waited.start();
            while ((!buffer.at || (fake && !shown.at)) && waited.elapsed() < 2000)
                QThread::usleep(100);
            if (i > 0) { // the first round warms up
                toBuffer.push_back((buffer.at - start) / 1e6);
                if (fake)
                    toShown.push_back((shown.at - start) / 1e6);
            }
            player.close();
            RunEventsFor(5);
        }
        gst_pad_remove_probe(pad, probe);
        gst_object_unref(pad);
        gst_object_unref(sink);
        std::printf("   %-10s next buffer at the sink pad %6.2f", name, Median(toBuffer));
        if (fake)
            std::printf("   prerolled frame shown %6.2f", Median(toShown));
        std::printf("\n");
    }
}

void EndPrecision()
{
    std::printf("\n3. end-of-play notification after play, against the length (ms),"
                " 3 plays each\n");
    for (const char* name : kClips) {
        MediaPlayer player;
        player.setFileName(Clip(name));
        player.open();
        std::vector<double> late;
        for (int i = 0; i < 3; ++i) {
            player.rewind();
            qint64 endedAt = 0;
            auto connection =
                QObject::connect(&player, &MediaPlayer::notify, [&](const MediaNotification& n) {
                    if (n.mode == MediaMode::Playing && n.position == player.length())
                        endedAt = NowNs();
                });
            const qint64 start = NowNs();
            player.play();
            QElapsedTimer waited;
            waited.start();
            while (!endedAt && waited.elapsed() < 10000)
                RunEventsFor(1);
            QObject::disconnect(connection);
            late.push_back((endedAt - start) / 1e6 - player.length());
        }
        std::printf("   %-10s length %5lld   end after length %+6.1f %+6.1f %+6.1f\n", name,
                    player.length(), late[0], late[1], late[2]);
    }
}

void Cycles(int cycles, const QStringList& clips, QWidget* display)
{
    std::printf("\n4. %d open/play/close cycles over %s\n", cycles, qPrintable(clips.join(' ')));
    MediaPlayer player;
    player.setDisplay(display);
    player.setDisplayRect(QRect(0, 0, 320, 240));
    // Warm up: every type once, so that plugins and caches are loaded before measuring.
    for (const QString& name : clips) {
        player.setFileName(Clip(name));
        player.open();
        player.play();
        RunEventsFor(30);
        player.close();
    }
    RunEventsFor(200);
    const ProcessUsage start = CurrentUsage();
    std::printf("   %6s %8s %5s %9s\n", "cycle", "threads", "fds", "RSS kB");
    std::printf("   %6d %8ld %5ld %9ld\n", 0, start.threads, start.fds, start.rssKb);
    QElapsedTimer elapsed;
    elapsed.start();
    for (int i = 1; i <= cycles; ++i) {
        player.setFileName(Clip(clips[i % clips.size()]));
        player.open();
        player.play();
        RunEventsFor(10);
        player.close();
        QCoreApplication::processEvents();
        if (i % (cycles / 4) == 0) {
            RunEventsFor(100);
            const ProcessUsage r = CurrentUsage();
            std::printf("   %6d %8ld %5ld %9ld\n", i, r.threads, r.fds, r.rssKb);
            std::fflush(stdout);
        }
    }
    std::printf("   %.1f s in all\n", elapsed.elapsed() / 1000.0);
}

} // namespace

int main(int argc, char** argv)
{
    SetEnvironmentDefault("QT_QPA_PLATFORM", "offscreen");
    SetEnvironmentDefault("MEDIA_PLAYER_OUTPUT", "fake");
    QApplication app(argc, argv);
    const int cycles = CountArgument(argc, argv, 1, 2000);
    std::printf("media player bench: output %s, platform %s\n",
                qPrintable(qEnvironmentVariable("MEDIA_PLAYER_OUTPUT")),
                qPrintable(QGuiApplication::platformName()));

    QWidget window;
    window.resize(320, 240);
    window.show();
    QWidget* display = QGuiApplication::platformName() == "xcb" ? &window : nullptr;

    QStringList clips = app.arguments().mid(2);
    if (clips.isEmpty()) {
        for (const char* name : kClips)
            clips << QLatin1String(name);
        OpenTimes(display);
        PlayToFirstFrame(display);
        EndPrecision();
    }
    Cycles(cycles, clips, display);
    gst_deinit(); // GStreamer's leak tracer (GST_TRACERS=leaks) reports here
    return 0;
}
