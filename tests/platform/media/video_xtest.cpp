// A clip played into real windows on an X display: its picture shows in the display
// rectangle, scaled to it, and follows the player to another window while it plays. The
// screen grabs are written under build/ to be looked at.
#include "MediaPlayer.h"
#include "MediaTestHelpers.h"
#include "SoundSinkRecording.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <atomic>
#include <gst/gst.h>
#include <gst/video/videooverlay.h>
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
    WaitUntil(
        [&] {
            shot = Grab(window, name);
            return check(shot);
        },
        8000);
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
        return ShareNotOfColour(s, other.translated(320, 0).adjusted(2, 2, -2, -2), Qt::darkGreen)
                   > 0.95
               && ShareNotOfColour(s, rect, Qt::magenta) < 0.02
               && ShareNotOfColour(s, topRows, Qt::black) > 0.5;
    });
    EXPECT_GT(
        ShareNotOfColour(shot, other.translated(320, 0).adjusted(2, 2, -2, -2), Qt::darkGreen),
        0.95);
    EXPECT_LT(ShareNotOfColour(shot, rect, Qt::magenta), 0.02); // the first panel is clear
    EXPECT_GT(ShareNotOfColour(shot, topRows, Qt::black), 0.5);
    EXPECT_EQ(player.mode(), MediaMode::Playing);
    EXPECT_TRUE(log.waitForEnd());
}

// Counts the frames that reach the element of the player's video sink that draws them.
class SinkFrames {
public:
    explicit SinkFrames(MediaPlayer& player)
    {
        GstElement* sink = nullptr;
        g_object_get(player.pipeline(), "video-sink", &sink, nullptr);
        GstElement* draws = GST_IS_BIN(sink)
                                ? gst_bin_get_by_interface(GST_BIN(sink), GST_TYPE_VIDEO_OVERLAY)
                                : GST_ELEMENT(gst_object_ref(sink));
        GstPad* pad = gst_element_get_static_pad(draws, "sink");
        gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, &SinkFrames::onBuffer, &count_, nullptr);
        gst_object_unref(pad);
        gst_object_unref(draws);
        gst_object_unref(sink);
    }
    int count() const { return count_; }

private:
    static GstPadProbeReturn onBuffer(GstPad*, GstPadProbeInfo*, gpointer count)
    {
        ++*static_cast<std::atomic<int>*>(count);
        return GST_PAD_PROBE_OK;
    }
    std::atomic<int> count_{0};
};

// A player waiting in a small preview with a larger window named as its next display: the
// preview shows its picture, and the move into the next window shows the picture there,
// stretched to the rectangle, at once and without the frame having to be scaled anew.
TEST(MediaVideo, WaitsInAPreviewWithItsPictureReadyForTheNextWindow)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    QWidget top;
    top.setWindowTitle("media video next");
    top.resize(640, 300);
    QWidget* preview = Panel(&top, QRect(0, 0, 320, 300), Qt::magenta);
    QWidget* play = Panel(&top, QRect(320, 0, 320, 300), Qt::darkGreen);
    top.show();
    ASSERT_TRUE(WaitUntil([&] { return top.isVisible(); }, 5000));
    RunEventsFor(300);

    MediaPlayer player(MediaOutput::System);
    NotificationLog log(player);
    const QRect small(20, 30, 160, 120);
    const QRect large(10, 10, 300, 280);
    player.setDisplay(preview, small);
    player.setNextDisplay(play, large);
    player.setFileName(Clip("clip.mpg"));
    player.open();
    const QRect inPreview = small.adjusted(2, 2, -2, -2);
    const QRect inPlay = large.translated(320, 0).adjusted(2, 2, -2, -2);
    QImage shot = GrabWhen(top, "media_video_xtest_waiting.png", [&](const QImage& s) {
        return ShareNotOfColour(s, inPreview, Qt::magenta) > 0.95;
    });
    EXPECT_GT(ShareNotOfColour(shot, inPreview, Qt::magenta), 0.95);
    EXPECT_EQ(ShareNotOfColour(shot, QRect(0, 0, 320, 25), Qt::magenta), 0.0);
    EXPECT_EQ(ShareNotOfColour(shot, inPlay, Qt::darkGreen), 0.0); // nothing there yet

    const SinkFrames frames(player);
    player.setDisplay(play, large);
    shot = Grab(top, "media_video_xtest_moved_in.png"); // before any event is handled
    EXPECT_EQ(frames.count(), 0);
    EXPECT_GT(ShareNotOfColour(shot, inPlay, Qt::darkGreen), 0.95);
    EXPECT_GT(ShareNotOfColour(shot, QRect(330, 12, 300, 6), Qt::black), 0.5);
    shot = GrabWhen(top, "media_video_xtest_preview_clear.png", [&](const QImage& s) {
        return ShareNotOfColour(s, small, Qt::magenta) < 0.02;
    });
    EXPECT_LT(ShareNotOfColour(shot, small, Qt::magenta), 0.02);
    EXPECT_EQ(player.nextDisplay(), nullptr);

    player.play();
    EXPECT_TRUE(log.waitForEnd());
}

// Debian's xine-ui_logo.mpg, an MPEG program stream whose first picture comes 0.54 s into the
// stream, played into a real window: its picture moves on at once when it plays, and it ends
// after its own length, not half a second later.
TEST(MediaVideo, AProgramStreamWhoseFirstPictureComesLateMovesAtOnce)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    const QString clip = qEnvironmentVariable("DEBIAN_MEDIA_DIR") + "/xine-ui_logo.mpg";
    if (!QFileInfo(clip).isFile())
        GTEST_SKIP() << "no " << clip.toStdString() << " (scripts/test.sh fetches it)";
    QWidget window;
    window.resize(320, 240);
    window.show();
    ASSERT_TRUE(WaitUntil([&] { return window.isVisible(); }, 5000));
    RunEventsFor(300);

    MediaPlayer player(MediaOutput::System);
    NotificationLog log(player);
    player.setDisplay(&window, QRect(0, 0, 320, 240));
    player.setFileName(clip);
    player.open();
    ASSERT_NEAR(player.length(), 1000, 50);
    const ShownFrames shown(player.pipeline());
    RunEventsFor(500);
    const double played = SteadyMs();
    player.play();
    ASSERT_TRUE(log.waitForEnd());
    const double ended = SteadyMs();

    double firstMove = -1;
    for (const ShownFrames::Frame& f : shown.frames())
        if (f.atMs > played) {
            firstMove = f.atMs - played;
            break;
        }
    EXPECT_GE(firstMove, 0) << "the picture never moved";
    EXPECT_LT(firstMove, 200) << "the picture stood still after play";
    EXPECT_NEAR(ended - played, player.length(), 200);
}

} // namespace
