// The writer's progress window under a window manager (openbox, started on the test's display
// for the time of the test): no title bar of the manager's, so no button to minimise,
// maximise or close it, nor any such action; its own border and caption, which follows the
// window's title.
#include "Creatdata.h"
#include "WindowFrames.h"

#include <QImage>
#include <QProcess>
#include <QProgressBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A property of a window (or of the root window for 0) as xprop prints it; empty when unset.
QString WindowProperty(WId window, const char* name)
{
    QProcess xprop;
    QStringList arguments;
    if (window)
        arguments << QStringLiteral("-id") << QString::number(window);
    else
        arguments << QStringLiteral("-root");
    xprop.start(QStringLiteral("xprop"), arguments << QLatin1String(name));
    xprop.waitForFinished();
    // "NAME(TYPE) = value", or "NAME(WINDOW): window id # 0x..."; "NAME:  not found." unset.
    const QString out = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    if (out.contains(QLatin1String(" = ")))
        return out.section(QStringLiteral(" = "), 1);
    return out.contains(QLatin1String("): ")) ? out.section(QStringLiteral("): "), 1) : QString();
}

// How many pixels of a rectangle of the image have the colour.
int PixelsOf(const QImage& image, const QRect& area, const QColor& colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

} // namespace

TEST(ProgressWindow, HasACaptionAndNothingToMinimiseMaximiseOrCloseItWith)
{
    WindowManagerOnDisplay manager;
    ASSERT_TRUE(WindowManagerOnDisplay::managed()) << "no window manager on the display";
    TForm3 progress([] { return uint8_t(0); });
    progress.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&progress));
    QString actions;
    for (int i = 0; i < 100 && actions.isEmpty(); ++i) {
        QTest::qWait(50);
        actions = WindowProperty(progress.winId(), "_NET_WM_ALLOWED_ACTIONS");
    }
    ASSERT_FALSE(actions.isEmpty());
    for (const char* action : {"_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_MINIMIZE",
                               "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                               "_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_FULLSCREEN"})
        EXPECT_FALSE(actions.contains(QLatin1String(action))) << action;
    EXPECT_EQ(WindowProperty(progress.winId(), "_NET_FRAME_EXTENTS"), "0, 0, 0, 0");
    EXPECT_TRUE(WindowProperty(progress.winId(), "_NET_WM_STATE").contains("_NET_WM_STATE_ABOVE"));

    // The client area as designed, under the caption; the bar in it.
    EXPECT_EQ(progress.ClientArea().size(), QSize(353, 39));
    EXPECT_EQ(progress.pb1->geometry(),
              QRect(progress.ClientArea().topLeft() + QPoint(8, 8), QSize(337, 24)));

    // The caption strip carries the title's text, and follows it.
    const QRect strip(1, 1, progress.width() - 2, progress.ClientArea().top() - 1);
    const QColor text = progress.palette().color(QPalette::HighlightedText);
    const QImage before = progress.grab().toImage();
    EXPECT_GT(PixelsOf(before, strip, progress.palette().color(QPalette::Highlight)),
              strip.width() * strip.height() / 2);
    const int shortTitle = PixelsOf(before, strip, text);
    EXPECT_GT(shortTitle, 20);
    progress.setWindowTitle(QStringLiteral("正在创建播放列表：星期一"));
    QTest::qWait(50);
    EXPECT_GT(PixelsOf(progress.grab().toImage(), strip, text), shortTitle);
}
