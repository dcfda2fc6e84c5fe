// A clip played into real windows on an X display: its picture shows in the display
// rectangle, scaled to it, and follows the player to another window while it plays. The
// screen grabs are written under build/ to be looked at.
#include "MediaPlayer.h"
#include "media_test_helpers.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QWidget* Panel(QWidget* parent, const QRect& geometry, Qt::GlobalColor colour)
{
    auto* panel = new QWidget(parent);
    panel->setGeometry(geometry);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    panel->setPalette(palette);
    return panel;
}

QImage Grab(QWidget& window, const QString& name)
{
    const QPoint at = window.mapToGlobal(QPoint(0, 0));
    const QImage image = QGuiApplication::primaryScreen()
                             ->grabWindow(0, at.x(), at.y(), window.width(), window.height())
                             .toImage();
    image.save(QStringLiteral(TEST_BINARY_DIR "/") + name);
    return image;
}

// How much of the rectangle shows something other than the panel's own colour.
double ShareNotOfColour(const QImage& image, const QRect& rect, QColor colour)
{
    int other = 0, all = 0;
    for (int y = rect.top(); y <= rect.bottom(); y += 4)
        for (int x = rect.left(); x <= rect.right(); x += 4, ++all)
            other += image.pixelColor(x, y) != colour;
    return double(other) / all;
}

// Grabs the window until the picture satisfies the check (a loaded machine may draw late),
// and returns the last grab.
template <class Check>
QImage GrabWhen(QWidget& window, const QString& name, Check check)
{
    QImage shot;
    WaitUntil([&] {
        shot = Grab(window, name);
        return check(shot);
    }, 8000);
    return shot;
}

TEST(MediaVideo, DrawsIntoTheDisplayRectangleAndMovesWithThePlayer)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    QWidget top;
    top.setWindowTitle("media video");
    top.resize(640, 300);
    QWidget* a = Panel(&top, QRect(0, 0, 320, 300), Qt::magenta);
    QWidget* b = Panel(&top, QRect(320, 0, 320, 300), Qt::darkGreen);
    top.show();
    ASSERT_TRUE(WaitUntil([&] { return top.isVisible(); }, 5000));
    RunEventsFor(300);

    MediaPlayer player(MediaOutput::System);
    NotificationLog log(player);
    const QRect rect(20, 30, 280, 210);
    player.setDisplay(a);
    player.setDisplayRect(rect);
    player.setFileName(Clip("clip.mpg"));
    player.open();
    // Paused on its first frame, the picture already fills the rectangle.
    QImage shot = GrabWhen(top, "media_video_xtest_paused.png", [&](const QImage& s) {
        return ShareNotOfColour(s, rect.adjusted(2, 2, -2, -2), Qt::magenta) > 0.95;
    });
    EXPECT_GT(ShareNotOfColour(shot, rect.adjusted(2, 2, -2, -2), Qt::magenta), 0.95);
    EXPECT_EQ(ShareNotOfColour(shot, QRect(0, 0, 320, 25), Qt::magenta), 0.0);

    player.play();
    RunEventsFor(300);
    shot = GrabWhen(top, "media_video_xtest_playing.png", [&](const QImage& s) {
        return ShareNotOfColour(s, rect.adjusted(2, 2, -2, -2), Qt::magenta) > 0.95;
    });
    EXPECT_GT(ShareNotOfColour(shot, rect.adjusted(2, 2, -2, -2), Qt::magenta), 0.95);

    // To the other panel while playing, into a larger rectangle.
    const QRect other(10, 10, 300, 280);
    player.setDisplay(b);
    player.setDisplayRect(other);
    // Stretched to the rectangle, not fitted into it with black borders.
    const QRect topRows(330, 12, 300, 6);
    shot = GrabWhen(top, "media_video_xtest_moved.png", [&](const QImage& s) {
        return ShareNotOfColour(s, other.translated(320, 0).adjusted(2, 2, -2, -2),
                                Qt::darkGreen) > 0.95 &&
               ShareNotOfColour(s, rect, Qt::magenta) < 0.02 &&
               ShareNotOfColour(s, topRows, Qt::black) > 0.5;
    });
    EXPECT_GT(ShareNotOfColour(shot, other.translated(320, 0).adjusted(2, 2, -2, -2),
                               Qt::darkGreen),
              0.95);
    EXPECT_LT(ShareNotOfColour(shot, rect, Qt::magenta), 0.02);  // the first panel is clear
    EXPECT_GT(ShareNotOfColour(shot, topRows, Qt::black), 0.5);
    EXPECT_EQ(player.mode(), MediaMode::Playing);
    EXPECT_TRUE(log.waitForEnd());
}

}  // namespace
