// Whether the play window's caption keeps its pace while a video plays: for the scroll speeds
// 1, 5, 20 and 40 (milliseconds a pixel), the pixels per second the caption moved against the
// nominal 1000 / speed, the ticks the scroll timer delivered, the largest move of one tick,
// and whether the caption ever ran ahead of the pixels due by then. A clip plays (over and
// over) in the video panel meanwhile. Run on an X display (Xvfb will do):
//     build/bench/caption_scroll_bench [clip] [seconds per speed]
#include "BenchSetting.h"
#include "Clock.h"
#include "MediaPlayer.h"
#include "PlayWindow.h"
#include "Timer.h"

#include <QApplication>
#include <QEventLoop>
#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString clip = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : SourceFile(QStringLiteral("tests/data/media/clip.mpg"));
    const int seconds = CountArgument(argc, argv, 2, 5);

    TForm2 window;
    window.setGeometry(0, 0, 640, 480);
    window.show();
    MediaPlayer player(MediaOutput::FromEnvironment);
    player.setFileName(clip);
    player.open();
    window.ShowPlayerVideo(&player);
    QObject::connect(&player, &MediaPlayer::notify, &player, [&player](const MediaNotification& n) {
        if (n.mode == MediaMode::Playing && n.position == player.length()) {
            player.rewind();
            player.play();
        }
    });
    player.play();

    window.SetCaptionText(
        QStringLiteral("欢迎光临，今日特价商品九折优惠，欢迎光临，今日特价商品九折优惠"));
    std::printf("platform %s, clip %s, %d s per speed\n",
                qPrintable(QGuiApplication::platformName()), qPrintable(clip), seconds);
    std::printf("speed_ms  ticks_per_s  pixels_per_s  nominal_per_s  pace   largest_step  "
                "ahead_of_due\n");
    bool allWithin = true;
    for (int interval : {1, 5, 20, 40}) {
        window.tmr1->setInterval(interval);
        const qint64 started = currentClock().monotonicMs();
        window.StartCaption();
        const int width = window.lbl_font->width();
        const int stripLeft = window.pnl_font->x();
        const int stripWidth = window.pnl_font->width();
        long ticks = 0;
        qint64 moved = 0;
        int largest = 0;
        qint64 ahead = 0; // the most pixels moved beyond those due since the start
        int lastLeft = window.lbl_font->x();
        const auto counter = QObject::connect(window.tmr1, &Timer::timeout, [&] {
            ++ticks;
            const int left = window.lbl_font->x();
            // Back in from the right: the way out on the left, then in from the right edge.
            const int step = left <= lastLeft ? lastLeft - left
                                              : (lastLeft - (stripLeft - width))
                                                    + (stripLeft + stripWidth - left);
            moved += step;
            largest = qMax(largest, step);
            const qint64 due = (currentClock().monotonicMs() - started) / interval;
            ahead = qMax(ahead, moved - due);
            lastLeft = left;
        });
        QEventLoop loop; // the program's own event loop, as it runs between events
        QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
        loop.exec();
        const double elapsed = double(currentClock().monotonicMs() - started);
        const double perSecond = moved * 1000.0 / elapsed;
        const double nominal = 1000.0 / interval;
        const double pace = perSecond / nominal;
        allWithin = allWithin && pace >= 0.95 && pace <= 1.05 && ahead <= 0;
        std::printf("%8d  %11.1f  %12.1f  %13.1f  %5.3f  %12d  %12lld\n", interval,
                    ticks * 1000.0 / elapsed, perSecond, nominal, pace, largest,
                    static_cast<long long>(ahead));
        QObject::disconnect(counter);
        window.HideCaption();
    }
    std::printf("player mode at the end: %s\n",
                player.mode() == MediaMode::Playing ? "playing" : "not playing");
    std::printf("every speed within 5%% of its pace and never ahead of the pixels due: %s\n",
                allWithin ? "yes" : "no");
    player.close();
    return 0;
}
