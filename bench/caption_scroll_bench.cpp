// Whether the play window's caption keeps its pace while a video plays: for scroll intervals
// from 1 ms up, the ticks the scroll timer delivers per second against the 1000 / interval it
// should, and the pixels the caption moved, with a clip playing (over and over) in the video
// panel. Run on an X display (Xvfb will do):
//     build/bench/caption_scroll_bench [clip] [seconds per interval]
#include "MediaPlayer.h"
#include "Playwindow.h"
#include "Timer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QFrame>
#include <QLabel>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString clip = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QStringLiteral(BENCH_CLIP);
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 3;

    TForm2 window;
    window.setGeometry(0, 0, 640, 480);
    window.show();
    MediaPlayer player(MediaOutput::FromEnvironment);
    player.setFileName(clip);
    player.open();
    window.ShowPlayerVideo(&player);
    QObject::connect(&player, &MediaPlayer::notify, &player,
                     [&player](const MediaNotification& n) {
                         if (n.mode == MediaMode::Playing && n.position == player.length()) {
                             player.rewind();
                             player.play();
                         }
                     });
    player.play();

    window.SetCaptionText(QStringLiteral("欢迎光临，今日特价商品九折优惠，欢迎光临，今日特价商品九折优惠"));
    std::printf("platform %s, clip %s, %d s per interval\n",
                qPrintable(QGuiApplication::platformName()), qPrintable(clip), seconds);
    std::printf("interval_ms  ticks_per_s  expected_per_s  pace   pixels_moved\n");
    for (int interval : {1, 2, 5, 10, 20, 40}) {
        window.tmr1->setInterval(interval);
        window.StartCaption();
        long ticks = 0;
        long moved = 0;
        int lastLeft = window.lbl_font->x();
        const auto counter = QObject::connect(window.tmr1, &Timer::timeout, [&] {
            ++ticks;
            const int left = window.lbl_font->x();
            moved += left < lastLeft ? lastLeft - left : 1;
            lastLeft = left;
        });
        QElapsedTimer elapsed;
        elapsed.start();
        QEventLoop loop; // the program's own event loop, as it runs between events
        QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
        loop.exec();
        const double perSecond = ticks * 1000.0 / double(elapsed.elapsed());
        const double expected = 1000.0 / interval;
        std::printf("%11d  %11.1f  %14.1f  %5.2f  %12ld\n", interval, perSecond, expected,
                    perSecond / expected, moved);
        QObject::disconnect(counter);
        window.HideCaption();
    }
    std::printf("player mode at the end: %s\n",
                player.mode() == MediaMode::Playing ? "playing" : "not playing");
    player.close();
    return 0;
}
