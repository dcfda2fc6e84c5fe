// Where a player shows its video: a surface inside the display window over the display
// rectangle, which follows the player to another window while it plays.
#include "MediaPlayer.h"
#include "MediaTestHelpers.h"
#include "MediaVideoSurface.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The surfaces in a window that show a picture.
QList<MediaVideoSurface*> ShownSurfaces(QWidget& window)
{
    // findChildren searches recursively, and only visible surfaces count, so a hidden surface left
    // in a window counts as none.
    QList<MediaVideoSurface*> shown;
    for (MediaVideoSurface* s : window.findChildren<MediaVideoSurface*>())
        if (s->isVisible())
            shown << s;
    return shown;
}

class MediaDisplay : public ::testing::Test {
protected:
    // The 800x400 top window is split into a on the left and b on the right, each 400x400; top
    // owns both, so a test may delete a on its own.
    MediaDisplay()
    {
        top.resize(800, 400);
        a = new QWidget(&top);
        a->setGeometry(0, 0, 400, 400);
        b = new QWidget(&top);
        b->setGeometry(400, 0, 400, 400);
        top.show();
    }
    QWidget top;
    QWidget* a;
    QWidget* b;
};

TEST_F(MediaDisplay, MovesToAnotherWindowWhilePlayingWithoutReopening)
{
    MediaPlayer player(MediaOutput::Fake);
    NotificationLog log(player);
    FrameCounter frames(player);
    player.setDisplay(a);
    player.setDisplayRect(QRect(10, 20, 200, 150));
    player.setFileName(Clip("clip.mpg"));
    player.open();
    ASSERT_EQ(ShownSurfaces(*a).size(), 1);
    EXPECT_EQ(ShownSurfaces(*a).first()->geometry(), QRect(10, 20, 200, 150));

    player.play();
    RunEventsFor(400);
    // The frame count and position are taken before the move, so the checks after 300 ms show that
    // play went on in the new window rather than restarting.
    const int framesBefore = frames.frames();
    const qint64 positionBefore = player.position();
    player.setDisplay(b);
    // A rectangle set after the move applies to the surface now in b.
    player.setDisplayRect(QRect(0, 0, 400, 300));
    EXPECT_EQ(player.display(), b);
    EXPECT_TRUE(ShownSurfaces(*a).isEmpty());
    ASSERT_EQ(ShownSurfaces(*b).size(), 1);
    EXPECT_EQ(ShownSurfaces(*b).first()->geometry(), QRect(0, 0, 400, 300));
    EXPECT_EQ(player.mode(), MediaMode::Playing);

    RunEventsFor(300);
    EXPECT_GT(frames.frames(), framesBefore);
    EXPECT_GT(player.position(), positionBefore);

    // And back while paused.
    player.pause();
    player.setDisplay(a);
    EXPECT_TRUE(ShownSurfaces(*b).isEmpty());
    ASSERT_EQ(ShownSurfaces(*a).size(), 1);
    player.play();
    ASSERT_TRUE(log.waitForEnd());
    // A display move or a resume adds no entry, so a reopen would show up here as a fourth entry
    // with an Open mode.
    ASSERT_EQ(log.entries.size(), 3u); // open, pause and the end: never opened again
    EXPECT_EQ(log.entries[0].notification.mode, MediaMode::Open);
}

// One player is opened on sound and then on video: the mp3 makes no surface, the wmv gets one, and
// close hides it again.
TEST_F(MediaDisplay, ShowsNothingForSoundOrWhenClosed)
{
    MediaPlayer player(MediaOutput::Fake);
    player.setDisplay(a);
    player.setDisplayRect(QRect(0, 0, 100, 100));
    player.setFileName(Clip("clip.mp3"));
    player.open();
    EXPECT_FALSE(player.hasVideo());
    EXPECT_TRUE(ShownSurfaces(*a).isEmpty());

    player.setFileName(Clip("clip.wmv"));
    player.open();
    EXPECT_TRUE(player.hasVideo());
    EXPECT_EQ(ShownSurfaces(*a).size(), 1);
    player.close();
    EXPECT_TRUE(ShownSurfaces(*a).isEmpty());
}

// With no display rectangle set, the surface takes the clip's natural size at the window's origin,
// 320x240 here.
TEST_F(MediaDisplay, EmptyRectangleMeansTheNaturalSize)
{
    MediaPlayer player(MediaOutput::Fake);
    player.setDisplay(a);
    player.setFileName(Clip("clip.avi"));
    player.open();
    ASSERT_EQ(ShownSurfaces(*a).size(), 1);
    EXPECT_EQ(ShownSurfaces(*a).first()->geometry(), QRect(0, 0, 320, 240));
}

TEST_F(MediaDisplay, PlayingGoesOnWhenTheDisplayWindowIsDestroyed)
{
    MediaPlayer player(MediaOutput::Fake);
    NotificationLog log(player);
    player.setDisplay(a);
    player.setFileName(Clip("clip.mpg"));
    player.open();
    player.play();
    RunEventsFor(300);
    // Deleting the window clears display() to null while play runs on to the end; after that, b
    // and a rewind bring the surface back.
    delete a;
    EXPECT_EQ(player.display(), nullptr);
    ASSERT_TRUE(log.waitForEnd());
    player.setDisplay(b);
    player.rewind();
    EXPECT_EQ(ShownSurfaces(*b).size(), 1);
}

// Each player has its own surface in a shared window, so moving one leaves the other's in place.
TEST_F(MediaDisplay, PlayersInOneWindowKeepTheirOwnSurfaces)
{
    MediaPlayer first(MediaOutput::Fake);
    MediaPlayer second(MediaOutput::Fake);
    first.setDisplay(a);
    second.setDisplay(a);
    first.setFileName(Clip("clip.mpg"));
    second.setFileName(Clip("clip.wmv"));
    first.open();
    second.open();
    EXPECT_EQ(ShownSurfaces(*a).size(), 2);
    first.setDisplay(b);
    EXPECT_EQ(ShownSurfaces(*a).size(), 1);
    EXPECT_EQ(ShownSurfaces(*b).size(), 1);
}

} // namespace
