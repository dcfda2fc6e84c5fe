// Lengths of media files as the player reads them, against GStreamer's discoverer and, with
// --play, against the moment play really ends. Run by hand on files from anywhere:
//   build/bench/media_length_bench [--play] file...
// Prints per file: the time open takes, our length, the discoverer's length and (--play)
// how long after the play command the end of play was notified, less our length.
// Plays into fake sinks that keep the clock unless MEDIA_PLAYER_OUTPUT=system is set.
#include "MediaPlayer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <QUrl>
#include <QWidget>
#include <cstdio>
#include <gst/pbutils/pbutils.h>

namespace {

// The discoverer's duration in ms, or -1.
qint64 DiscovererLengthMs(const QString& file)
{
    GstDiscoverer* discoverer = gst_discoverer_new(30 * GST_SECOND, nullptr);
    if (!discoverer)
        return -1;
    const QByteArray uri = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toEncoded();
    GstDiscovererInfo* info = gst_discoverer_discover_uri(discoverer, uri.constData(), nullptr);
    qint64 ms = -1;
    if (info) {
        if (gst_discoverer_info_get_result(info) == GST_DISCOVERER_OK)
            ms = qint64(gst_discoverer_info_get_duration(info) / GST_MSECOND);
        g_object_unref(info);
    }
    g_object_unref(discoverer);
    return ms;
}

// How long after play() the end of play comes, in ms; -1 when it does not come.
qint64 PlayToEndMs(MediaPlayer& player)
{
    bool ended = false;
    const auto connection = QObject::connect(
        &player, &MediaPlayer::notify, [&](const MediaNotification& n) {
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

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("MEDIA_PLAYER_OUTPUT"))
        qputenv("MEDIA_PLAYER_OUTPUT", "fake");
    QApplication app(argc, argv);
    QStringList files = app.arguments().mid(1);
    const bool play = files.removeAll(QStringLiteral("--play")) > 0;
    std::printf("%8s %9s %11s %14s  file\n", "open ms", "length", "discoverer",
                play ? "end - length" : "");
    QWidget window;  // on a real screen the video plays in a window, as in the programs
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
            std::printf("%8s %9s %11s %14s  %s: %s\n", "-", "-", "-", "", qPrintable(file),
                        qPrintable(error.reason()));
            continue;
        }
        const qint64 openMs = opening.elapsed();
        const qint64 length = player.length();
        const qint64 discovered = DiscovererLengthMs(file);
        QString late;
        if (play) {
            const qint64 ended = PlayToEndMs(player);
            late = ended < 0 ? QStringLiteral("no end") : QString::number(ended - length);
        }
        std::printf("%8lld %9lld %11lld %14s  %s\n", openMs, length, discovered,
                    qPrintable(late), qPrintable(QFileInfo(file).fileName()));
        std::fflush(stdout);
        player.close();
    }
    return 0;
}
