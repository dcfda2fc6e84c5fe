// The play window under a window manager (openbox), as an operator sees it: its frame, title
// bar and close box included, stands where the main window's commands put it, from the first
// Start on: (0, 0) on the primary monitor, just right of the primary screen on the second,
// the whole screen in full screen.
#include "PlaybackFixture.h"
#include "WindowFrames.h"

#include <QGuiApplication>
#include <QScreen>
#include <functional>
#include <ostream>

void PrintTo(const QPoint& p, std::ostream* out)
{
    *out << "(" << p.x() << ", " << p.y() << ")";
}
void PrintTo(const QRect& r, std::ostream* out)
{
    *out << "(" << r.x() << ", " << r.y() << ") " << r.width() << " x " << r.height();
}

namespace {

class PlayWindowFrame : public PlaybackTest {
protected:
    PlayWindowFrame()
    {
        clip(QStringLiteral("clip.mpg"));
        rotationRow(QStringLiteral("clip.mpg"));
    }

    // The frame of the play window once it is shown and framed and stands at `corner`, or
    // where it stands after 15 s.
    QRect frameWhenAt(const QPoint& corner)
    {
        TForm2& window = *form->Form2;
        QRect frame;
        // The caller compares what it gets: a frame that never gets there shows where it is.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                frame = window.isVisible() ? FrameOnDesktop(window.winId()) : QRect();
                return frame.topLeft() == corner && frame != window.geometry();
            },
            15000));
        return frame;
    }

    // The client area of the play window on the desktop, as the X server has it.
    QRect clientArea() { return WindowOnDesktop(form->Form2->winId()); }

    static int secondMonitorLeft()
    {
        return QGuiApplication::primaryScreen()->geometry().width() + 1;
    }

    // A frame put on the second monitor: at its left edge and the top. A display without a
    // desktop area right of the primary screen has no place there: the window manager pulls
    // the window back until a tenth of it is on the screen, so there the frame need only have
    // gone to the right.
    static void expectOnSecondMonitor(const QRect& frame)
    {
        const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
        if (desktop.contains(QPoint(secondMonitorLeft(), 0)))
            EXPECT_EQ(frame.topLeft(), QPoint(secondMonitorLeft(), 0));
        else
            EXPECT_GT(frame.left(), secondMonitorLeft() / 2);
    }

    WindowManagerOnDisplay windowManager;
};

// Each way the window is first shown in a fresh player: the frame stands at the place of the
// command, with the title bar on the desktop above the client area.
TEST_F(PlayWindowFrame, FirstShowingPutsTheFrameInPlace)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    ASSERT_TRUE(WindowManagerOnDisplay::managed()) << "no window manager on the display";
    struct Case {
        const char* what;
        bool autoPlay;
        std::function<void(TForm1&)> show;
        bool secondMonitor;
    };
    const Case cases[] = {
        {"Start", false, [](TForm1& f) { f.btn_Start->click(); }, false},
        {"auto-play at start-up", true, [](TForm1& f) { f.tmr4Timer(); }, false},
        {"primary monitor (Ctrl+F1) before any Start", false,
         [](TForm1& f) { f.vmPrime->trigger(); }, false},
        {"second monitor (Ctrl+F2) before any Start", false,
         [](TForm1& f) { f.vmSecond->trigger(); }, true},
        {"Start with the second monitor chosen", false,
         [](TForm1& f) {
             f.vmSecond->setChecked(true);
             f.btn_Start->click();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        options(3, QStringLiteral("0200"));
        if (c.autoPlay)
            WriteOption(OptionKeys::Auto, QStringLiteral("1"));
        RecordingForm& f = startForm();
        f.show();
        c.show(f);
        const QPoint corner(c.secondMonitor ? secondMonitorLeft() : 0, 0);
        const QRect frame = frameWhenAt(corner);
        if (c.secondMonitor)
            expectOnSecondMonitor(frame);
        else
            EXPECT_EQ(frame.topLeft(), corner);
        const QRect client = clientArea();
        EXPECT_GE(client.top(), frame.top() + 10) << "a title bar above the client area";
        EXPECT_EQ(client.size(), QSize(510, 376));
        f.btn_StopClick(nullptr);
        form.reset();
    }
}

// Stop and Start again, the monitor commands and full screen on and off keep the frame at
// the place of the last command.
TEST_F(PlayWindowFrame, LaterCommandsKeepTheFrameInPlace)
{
    ASSERT_TRUE(WindowManagerOnDisplay::managed()) << "no window manager on the display";
    options(3, QStringLiteral("0200"));
    RecordingForm& f = startForm();
    f.show();
    f.btn_Start->click();
    EXPECT_EQ(frameWhenAt({0, 0}).topLeft(), QPoint(0, 0)) << "first Start";
    const QRect framed = FrameOnDesktop(f.Form2->winId());

    f.btn_StopClick(nullptr);
    f.btn_Start->click();
    EXPECT_EQ(frameWhenAt({0, 0}), framed) << "Start after Stop";

    f.vmSecond->trigger();
    {
        SCOPED_TRACE("Ctrl+F2");
        expectOnSecondMonitor(frameWhenAt({secondMonitorLeft(), 0}));
    }
    f.vmPrime->trigger();
    EXPECT_EQ(frameWhenAt({0, 0}), framed) << "Ctrl+F1";

    f.vFullScreen->trigger();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QRect full;
    static_cast<void>(QTest::qWaitFor(
        [&] {
            full = FrameOnDesktop(f.Form2->winId());
            return full == screen;
        },
        15000));
    EXPECT_EQ(full, screen) << "full screen: no frame, the whole screen";
    EXPECT_EQ(clientArea(), screen);

    f.vFullScreen->trigger();
    EXPECT_EQ(frameWhenAt({0, 0}), framed) << "full screen off: frame and size as before";
    EXPECT_EQ(clientArea().size(), QSize(510, 376));
    f.btn_StopClick(nullptr);
}

} // namespace
