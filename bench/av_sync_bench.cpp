// Sound against picture through the media player, on sound cards with clocks of their own
// (tests/support/avsync), run by hand under X:
//   DISPLAY=:N QT_QPA_PLATFORM=xcb build/bench/av_sync_bench [short | SECONDS] [CASE]
// It plays a sync clip (a white frame exactly when a 1 kHz beep starts, every two seconds;
// MPEG-1 and MP2 in a program stream) of 10 minutes (short: 1 minute; or SECONDS) with the
// media player on the system sinks in a play window, and beside it, at the same time on a card
// of its own, a plain playbin with pulsesink as it comes: the floor. The screen is sampled
// under both windows; each flash is paired with the beep that its card played nearest to it.
// Per case (CASE: only the cases whose name contains it):
//   on-time-85ms, fast-500ppm, slow-500ppm  - a card at 1, 1.0005 and 0.9995 times 48 kHz
//                                             with 85 ms of buffer;
//   on-time-341ms                           - a card with 341 ms of buffer;
//   stall-300ms                             - the servers stop for 300 ms a quarter into the
//                                             clip; also the figures from 1 s and from 20 s
//                                             after that.
// Figures: pairs, then offsets in ms (sound after picture above zero): median, the one
// furthest from zero, first, last, and how far the sound walked from the picture between the
// first and the last third of the clip (ms and ppm of the time between them).
// BENCH_SOUND_SERVER=pipewire: both cards play through PipeWire's PulseAudio server (one each)
// instead of PulseAudio's.
#include "BenchSetting.h"
#include "ClockedSoundCard.h"
#include "MediaPlayer.h"
#include "MonotonicMs.h"
#include "PlainPlayback.h"
#include "ScreenFlashes.h"
#include "SyncClip.h"
#include "SyncOffsets.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <cstdio>
#include <gst/gst.h>
#include <thread>

namespace {

struct Case {
    const char* name;
    double rate;
    int bufferBytes;
    bool stall;
};

constexpr Case kCases[] = {
    {"on-time-85ms", 1.0, ClockedSoundCard::kBuffer85Ms, false},
    {"fast-500ppm", 1.0005, ClockedSoundCard::kBuffer85Ms, false},
    {"slow-500ppm", 0.9995, ClockedSoundCard::kBuffer85Ms, false},
    {"on-time-341ms", 1.0, ClockedSoundCard::kBuffer341Ms, false},
    {"stall-300ms", 1.0, ClockedSoundCard::kBuffer85Ms, true},
};

void RunEventsUntil(const std::function<bool()>& done, double ms)
{
    const double until = MonotonicMs() + ms;
    while (!done() && MonotonicMs() < until) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
}

void PrintSummary(const char* who, const std::vector<SyncOffset>& offsets)
{
    const SyncSummary s = Summarize(offsets);
    std::printf("  %-22s %4d  %+8.1f %+8.1f %+8.1f %+8.1f %+8.1f (%+5.0f ppm)\n", who, s.count,
                s.medianMs, s.maxAbsMs, s.firstMs, s.lastMs, s.walkMs, s.driftPpm);
}

std::vector<SyncOffset> After(const std::vector<SyncOffset>& offsets, double ms)
{
    std::vector<SyncOffset> later;
    for (const SyncOffset& o : offsets)
        if (o.atMs > ms)
            later.push_back(o);
    return later;
}

QWidget* PlayWindow(int x)
{
    auto* window = new QWidget;
    window->setGeometry(x, 40, 320, 240);
    window->show();
    RunEventsUntil([] { return false; }, 300);
    return window;
}

void Run(const Case& c, const QString& clip, double seconds)
{
    // The floor's card first: PULSE_SERVER then names the player's, until that one goes.
    const auto server = ClockedSoundCard::serverFromEnvironment("BENCH_SOUND_SERVER");
    ClockedSoundCard floorCard({c.rate, c.bufferBytes, server});
    ClockedSoundCard playerCard({c.rate, c.bufferBytes, server});
    if (!floorCard.error().isEmpty() || !playerCard.error().isEmpty()) {
        std::printf("%s: no card: %s%s\n", c.name, qPrintable(floorCard.error()),
                    qPrintable(playerCard.error()));
        return;
    }
    std::unique_ptr<QWidget> playerWindow(PlayWindow(40));
    std::unique_ptr<QWidget> floorWindow(PlayWindow(400));
    ScreenFlashes playerScreen(QRect(playerWindow->mapToGlobal(QPoint(160, 120)), QSize(4, 4)));
    ScreenFlashes floorScreen(QRect(floorWindow->mapToGlobal(QPoint(160, 120)), QSize(4, 4)));
    PlainPlayback floor(clip, floorWindow->winId(), floorCard.server());
    MediaPlayer player(MediaOutput::System);
    bool ended = false;
    QObject::connect(&player, &MediaPlayer::notify, [&](const MediaNotification& n) {
        ended = ended || n.failed || (n.mode == MediaMode::Playing && n.position == player.length());
    });
    player.setDisplay(playerWindow.get(), QRect(0, 0, 320, 240));
    player.setFileName(clip);
    try {
        player.open();
    } catch (const MediaError& e) {
        std::printf("%s: %s\n", c.name, qPrintable(e.reason()));
        return;
    }
    const QString started = floor.start();
    const double played = MonotonicMs();
    player.play();
    QString floorEnd;
    std::thread floorWait([&] { floorEnd = floor.waitForEnd(int(seconds * 1000) + 60000); });
    const double stallAt = played + seconds * 1000 / 4;
    if (c.stall) {
        RunEventsUntil([] { return false; }, stallAt - MonotonicMs());
        playerCard.stallServer(300);
        floorCard.stallServer(300);
    }
    RunEventsUntil([&] { return ended; }, seconds * 1000 + 60000);
    floorWait.join();
    RunEventsUntil([] { return false; }, 600); // the last beeps leave the cards
    if (!started.isEmpty() || !floorEnd.isEmpty() || !ended)
        std::printf("%s: the floor: %s%s; the player %s\n", c.name, qPrintable(started),
                    qPrintable(floorEnd), ended ? "ended" : "did not end");

    const auto ofPlayer = PairFlashesWithBeeps(playerScreen.flashes(), playerCard.beepOnsets());
    const auto ofFloor = PairFlashesWithBeeps(floorScreen.flashes(), floorCard.beepOnsets());
    std::printf("%s (%d flashes in the clip; screen sampled every %.1f ms)\n", c.name,
                int(seconds / 2), playerScreen.meanIntervalMs());
    PrintSummary("media player", ofPlayer);
    PrintSummary("plain playbin (floor)", ofFloor);
    if (c.stall) {
        PrintSummary("  from 1 s after", After(ofPlayer, stallAt + 1000));
        PrintSummary("  floor from 1 s after", After(ofFloor, stallAt + 1000));
        PrintSummary("  from 20 s after", After(ofPlayer, stallAt + 20000));
        PrintSummary("  floor from 20 s after", After(ofFloor, stallAt + 20000));
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    SetEnvironmentDefault("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    gst_init(nullptr, nullptr);
    const QString length = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const double seconds = length == "short" ? 60 : length.toDouble() > 0 ? length.toDouble() : 600;
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    QTemporaryDir dir;
    const QString clip = dir.filePath("sync.mpg");
    const QString made = MakeSyncClip(clip, seconds, SyncClipKind::BeepFlash);
    if (!made.isEmpty()) {
        std::printf("no clip: %s\n", qPrintable(made));
        return 1;
    }
    std::printf("sound against picture over a %.0f s item on %s, ms (sound after picture: +)\n"
                "  %-22s %4s  %8s %8s %8s %8s %8s\n",
                seconds,
                qEnvironmentVariable("BENCH_SOUND_SERVER") == "pipewire" ? "PipeWire" : "PulseAudio",
                "", "pairs", "median", "max", "first", "last", "walk");
    for (const Case& c : kCases)
        if (only.isEmpty() || QString::fromLatin1(c.name).contains(only))
            Run(c, clip, seconds);
    return 0;
}
