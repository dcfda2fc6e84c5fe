// Lengths of media files as the player reads them, against GStreamer's discoverer and, with
// --play, against the moment play really ends. Run by hand on files from anywhere:
//   build/bench/media_length_bench [--play] file...
// Prints per file: the time open takes beside its floor, a bare playbin's preroll of the
// file (and the ratio), our length, the discoverer's length and (--play) how long after the
// play command the end of play was notified, less our length. Then the file opened as an item
// is opened ahead of its time (in the background): how long until it was ready, and the
// longest time the window thread was held meanwhile, as a timer ticking every 10 ms sees it.
// Plays into fake sinks that keep the clock unless MEDIA_PLAYER_OUTPUT=system is set.
#include "BarePreroll.h"
#include "BenchSetting.h"
#include "MediaFacts.h"
#include "MediaPlayer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

// How long after play() the end of play comes, in ms; -1 when it does not come.
qint64 PlayToEndMs(MediaPlayer& player)
{
    bool ended = false;
    const auto connection =
        QObject::connect(&player, &MediaPlayer::notify, [&](const MediaNotification& n) {
            ended = ended || (n.mode == MediaMode::Playing && n.position == player.length());
        });
    QElapsedTimer played;
    played.start();
    player.play();
    const qint64 limit = player.length() + 30000;
    while (!ended && played.elapsed() < limit) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        QThread::usleep(200);
    }
    QObject::disconnect(connection);
    return ended ? played.elapsed() : -1;
}

struct BackgroundOpen {
    qint64 readyMs = -1;
    qint64 longestHoldMs = -1;
};

// Opens the file in the background and runs the event loop until it is ready.
BackgroundOpen OpenInBackground(MediaPlayer& player)
{
    QElapsedTimer since;
    since.start();
    qint64 lastTick = 0, longest = 0;
    QTimer probe;
    probe.setInterval(10);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        longest = qMax(longest, since.elapsed() - lastTick);
        lastTick = since.elapsed();
    });
    probe.start();
    try {
        player.openInBackground();
    } catch (const MediaError&) {
        return {};
    }
    while (player.opening() && since.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    const qint64 ready = since.elapsed();
    // The tick after it became ready ends the last hold.
    const qint64 ticks = lastTick;
    while (lastTick == ticks)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return {ready, longest};
}

} // namespace

int main(int argc, char** argv)
{
    SetEnvironmentDefault("QT_QPA_PLATFORM", "offscreen");
    SetEnvironmentDefault("MEDIA_PLAYER_OUTPUT", "fake");
    QApplication app(argc, argv);
    QStringList files = app.arguments().mid(1);
    const bool play = files.removeAll(QStringLiteral("--play")) > 0;
    std::printf("%8s %10s %6s %9s %11s %14s %9s %8s  file\n", "open ms", "preroll ms", "x",
                "length", "discoverer", play ? "end - length" : "", "ready ms", "hold ms");
    QWidget window; // on a real screen the video plays in a window, as in the programs
    window.resize(320, 240);
    window.show();
    MediaPlayer player;
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        player.setDisplay(&window, QRect(0, 0, 320, 240));
    for (const QString& file : files) {
        player.setFileName(file);
        QElapsedTimer opening;
        opening.start();
        try {
            player.open();
        } catch (const MediaError& error) {
            std::printf("%8s %10s %6s %9s %11s %14s %9s %8s  %s: %s\n", "-", "-", "-", "-", "-", "",
                        "-", "-", qPrintable(file), qPrintable(error.reason()));
            continue;
        }
        const qint64 openMs = opening.elapsed();
        const qint64 length = player.length();
        const qint64 discovered = DiscoverMedia(file).lengthMs;
        const double preroll = BarePrerollMs(file);
        QString late;
        if (play) {
            const qint64 ended = PlayToEndMs(player);
            late = ended < 0 ? QStringLiteral("no end") : QString::number(ended - length);
        }
        player.close();
        const BackgroundOpen background = OpenInBackground(player);
        player.close();
        std::printf("%8lld %10.1f %6.2f %9lld %11lld %14s %9lld %8lld  %s\n", openMs, preroll,
                    preroll > 0 ? double(openMs) / preroll : 0.0, length, discovered,
                    qPrintable(late), background.readyMs, background.longestHoldMs,
                    qPrintable(QFileInfo(file).fileName()));
        std::fflush(stdout);
    }
    return 0;
}
