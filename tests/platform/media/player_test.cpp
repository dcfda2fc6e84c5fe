// The media player's commands, positions and notifications, on real clips played in real
// time into sinks that need no screen or sound card.
#include "MediaPlayer.h"
#include "MediaTestHelpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Time checks are loose: the tests run on loaded machines. The bench measures them closely.
constexpr qint64 kSlack = 1000;

TEST(MediaPlayer, OpensPausedOnTheFirstFrame)
{
    // clip.mpg is a program stream whose first frame carries the time 0.54 s.
    for (const char* name : {"clip.mpg", "clip.avi", "clip.wmv"}) {
        SCOPED_TRACE(name);
        MediaPlayer player(MediaOutput::Fake);
        NotificationLog log(player);
        FrameCounter frames(player);
        player.setFileName(Clip(name));
        player.open();
        EXPECT_EQ(player.mode(), MediaMode::Open);
        EXPECT_EQ(player.position(), 0);
        EXPECT_EQ(frames.frames(), 1); // the first frame waits at the sink
        EXPECT_TRUE(log.entries.empty()) << "notified before open returned";
        RunEventsFor(300);
        EXPECT_EQ(frames.frames(), 1);
        EXPECT_EQ(player.position(), 0);
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.last().notification.mode, MediaMode::Open);
        EXPECT_EQ(log.last().notification.position, 0);
        EXPECT_FALSE(log.last().isEnd());
    }
}

TEST(MediaPlayer, PositionRunsFromZeroAndPauseHoldsIt)
{
    MediaPlayer player(MediaOutput::Fake);
    NotificationLog log(player);
    player.setFileName(Clip("clip.mpg"));
    player.open();
    const qint64 length = player.length();
    player.play();
    const qint64 started = log.now();
    RunEventsFor(600);
    player.pause();
    const qint64 pausedAt = player.position();
    const qint64 ran = log.now() - started;
    EXPECT_EQ(player.mode(), MediaMode::Paused);
    EXPECT_GT(pausedAt, 300);
    EXPECT_LE(pausedAt, ran + 50); // position 0 is the first frame, not the stream's time 0
    RunEventsFor(400);
    EXPECT_EQ(player.position(), pausedAt);

    player.play();
    const qint64 resumed = log.now();
    ASSERT_TRUE(log.waitForEnd());
    const qint64 rest = log.last().atMs - resumed;
    EXPECT_GE(rest, length - pausedAt - 100);
    EXPECT_LE(rest, length - pausedAt + kSlack);
    EXPECT_EQ(player.position(), length);
    EXPECT_EQ(player.mode(), MediaMode::Playing); // stays at the end until the next command
}

TEST(MediaPlayer, RewindPlaysTheWholeFileAgain)
{
    // Demuxers that seek by byte offsets (program streams, ASF) would land behind the start.
    for (const char* name : {"clip.mpg", "clip.wmv", "clip.avi"}) {
        SCOPED_TRACE(name);
        MediaPlayer player(MediaOutput::Fake);
        NotificationLog log(player);
        FrameCounter frames(player);
        player.setFileName(Clip(name));
        player.open();
        player.play();
        ASSERT_TRUE(log.waitForEnd());
        const int firstPlay = frames.frames();

        player.rewind();
        EXPECT_EQ(player.position(), 0);
        EXPECT_EQ(player.mode(), MediaMode::Stopped);
        ASSERT_TRUE(log.waitForCount(log.entries.size() + 1));
        EXPECT_FALSE(log.last().isEnd());
        const int rewound = frames.frames();
        player.play();
        const qint64 replayed = log.now();
        ASSERT_TRUE(log.waitForEnd());
        EXPECT_GE(log.last().atMs - replayed, player.length() - 100);
        EXPECT_EQ(frames.stamp(rewound - 1), frames.stamp(0)); // the first frame again
        EXPECT_EQ(frames.frames() - rewound, firstPlay - 1);   // and all the others
    }
}

TEST(MediaPlayer, SetPositionGoesThereAndStopsAPlayingPlayer)
{
    MediaPlayer player(MediaOutput::Fake);
    NotificationLog log(player);
    player.setFileName(Clip("clip.wav"));
    player.open();
    const qint64 length = player.length();
    player.setPosition(1000);
    EXPECT_NEAR(player.position(), 1000, 50);
    EXPECT_EQ(player.mode(), MediaMode::Open);
    player.play();
    const qint64 fromMiddle = log.now();
    ASSERT_TRUE(log.waitForEnd());
    EXPECT_GE(log.last().atMs - fromMiddle, length - 1000 - 100);
    EXPECT_LE(log.last().atMs - fromMiddle, length - 1000 + kSlack);

    player.setPosition(0);
    EXPECT_EQ(player.position(), 0);
    player.play();
    RunEventsFor(100);
    player.setPosition(500);
    EXPECT_EQ(player.mode(), MediaMode::Stopped);
    EXPECT_NEAR(player.position(), 500, 50);
    player.setPosition(99999); // beyond the end: the end
    EXPECT_EQ(player.position(), length);
    EXPECT_EQ(log.ends(), 1);
}

// The handlers take a notification for an end only when it shows the mode Playing and the
// position at the length; those of the other commands must never look like that.
TEST(MediaPlayer, OnlyTheEndOfPlayLooksLikeAnEnd)
{
    MediaPlayer player(MediaOutput::Fake);
    NotificationLog log(player);
    player.setFileName(Clip("clip.mp3"));

    auto expectNotified = [&](MediaMode mode) {
        const size_t before = log.entries.size();
        ASSERT_TRUE(log.waitForCount(before + 1));
        EXPECT_EQ(log.last().notification.mode, mode);
        EXPECT_FALSE(log.last().isEnd());
    };
    player.open();
    expectNotified(MediaMode::Open);
    player.play();
    RunEventsFor(300);
    EXPECT_EQ(log.entries.size(), 1u) << "play notifies only at its end";
    player.pause();
    expectNotified(MediaMode::Paused);
    player.play();
    RunEventsFor(200);
    player.stop();
    expectNotified(MediaMode::Stopped);
    player.play();
    ASSERT_TRUE(log.waitForEnd());
    EXPECT_EQ(log.last().notification.position, player.length());
    // Pausing right at the end shows the length too, but not the mode Playing.
    player.pause();
    expectNotified(MediaMode::Paused);
    EXPECT_EQ(log.last().notification.position, player.length());
    player.close();
    expectNotified(MediaMode::NotReady);
    EXPECT_EQ(log.ends(), 1);
}

TEST(MediaPlayer, PlayAtTheEndEndsAgainAtOnce)
{
    MediaPlayer player(MediaOutput::Fake);
    NotificationLog log(player);
    player.setFileName(Clip("clip.wav"));
    player.open();
    player.play();
    ASSERT_TRUE(log.waitForEnd());
    player.play();
    EXPECT_EQ(log.ends(), 1); // not before play has returned
    ASSERT_TRUE(log.waitForEnd(1000));
}

TEST(MediaPlayer, FilesThatCannotOpenRaiseAnErrorAndLeaveThePlayerClosed)
{
    const struct {
        QString file;
        const char* reason; // part of the reason given
    } cases[] = {
        {Clip("no such clip.mpg"), "does not exist"},
        {Clip("broken.avi"), ""},
        {Clip("broken.mp3"), ""},
        {Clip("broken.cda"), "CD track"},
        {QDir(TEST_DATA_DIR).absolutePath(), "not a file"},
        {QString(), "no file name"},
    };
    MediaPlayer player(MediaOutput::Fake);
    NotificationLog log(player);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        player.setFileName(c.file);
        try {
            player.open();
            ADD_FAILURE() << "opened";
        } catch (const MediaError& error) {
            EXPECT_EQ(error.fileName(), c.file);
            EXPECT_FALSE(error.reason().isEmpty());
            EXPECT_TRUE(error.reason().contains(QLatin1String(c.reason))) << error.what();
            EXPECT_TRUE(QString::fromStdString(error.what()).startsWith(c.file));
        }
        EXPECT_EQ(player.mode(), MediaMode::NotReady);
        EXPECT_EQ(player.length(), 0);
        EXPECT_THROW(player.play(), MediaError);
    }
    RunEventsFor(200);
    EXPECT_TRUE(log.entries.empty());

    // The same player opens a good file afterwards.
    player.setFileName(Clip("clip.wav"));
    player.open();
    player.play();
    EXPECT_TRUE(log.waitForEnd());
}

// Opened ahead of its time, a file opens while the window thread goes on: the player shows
// the mode Open at once and has its length once the stream is ready. A file found not to play
// closes the player with a failed notification while it waits, or stops it at once when it is
// played before that.
TEST(MediaPlayer, OpensInTheBackground)
{
    MediaPlayer player(MediaOutput::Fake);
    NotificationLog log(player);
    player.setFileName(Clip("clip.mpg"));
    player.openInBackground();
    EXPECT_EQ(player.mode(), MediaMode::Open);
    EXPECT_EQ(player.position(), 0);
    ASSERT_TRUE(WaitUntil([&] { return !player.opening(); }, 10000));
    EXPECT_EQ(player.length(), 1530);
    EXPECT_TRUE(player.hasVideo());
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.last().notification.mode, MediaMode::Open);
    player.play();
    ASSERT_TRUE(log.waitForEnd());

    for (const char* name : {"broken.avi", "broken.mp3"}) {
        SCOPED_TRACE(name);
        player.setFileName(Clip(name));
        const size_t before = log.entries.size();
        player.openInBackground();
        ASSERT_TRUE(WaitUntil(
            [&] { return log.entries.size() > before + 1 && log.last().notification.failed; },
            10000)); // the open, then the failure
        EXPECT_EQ(log.last().notification.mode, MediaMode::NotReady);
        EXPECT_EQ(player.mode(), MediaMode::NotReady);
        EXPECT_FALSE(player.errorText().isEmpty());

        player.openInBackground();
        player.play(); // due at once: the failure is found now
        EXPECT_EQ(player.mode(), MediaMode::Stopped);
        EXPECT_FALSE(player.errorText().isEmpty());
        ASSERT_TRUE(log.waitForCount(log.entries.size() + 2));
        EXPECT_TRUE(log.last().notification.failed);
        EXPECT_EQ(log.last().notification.mode, MediaMode::Stopped);
        player.close();
    }
}

TEST(MediaPlayer, CommandsNeedAnOpenFileButCloseDoesNot)
{
    MediaPlayer player(MediaOutput::Fake);
    NotificationLog log(player);
    EXPECT_EQ(player.mode(), MediaMode::NotReady);
    EXPECT_THROW(player.play(), MediaError);
    EXPECT_THROW(player.pause(), MediaError);
    EXPECT_THROW(player.stop(), MediaError);
    EXPECT_THROW(player.rewind(), MediaError);
    EXPECT_THROW(player.setPosition(0), MediaError);
    EXPECT_EQ(player.position(), 0);
    player.close();
    RunEventsFor(100);
    EXPECT_TRUE(log.entries.empty());
}

TEST(MediaPlayer, OpeningAnotherFileClosesTheFirst)
{
    MediaPlayer player(MediaOutput::Fake);
    NotificationLog log(player);
    player.setFileName(Clip("clip.mpg"));
    player.open();
    player.play();
    RunEventsFor(300);
    player.setFileName(Clip("clip.wav"));
    EXPECT_EQ(player.mode(), MediaMode::Playing); // a new name waits for the next open
    player.open();
    EXPECT_EQ(player.mode(), MediaMode::Open);
    EXPECT_FALSE(player.hasVideo());
    player.play();
    ASSERT_TRUE(log.waitForEnd());
    EXPECT_EQ(log.last().notification.position, 1500);
    RunEventsFor(1500); // nothing of the first file ends any more
    EXPECT_EQ(log.ends(), 1);
}

TEST(MediaPlayer, ClosingWhilePlayingEndsNothing)
{
    MediaPlayer player(MediaOutput::Fake);
    NotificationLog log(player);
    player.setFileName(Clip("clip.wav"));
    player.open();
    player.play();
    RunEventsFor(1300);
    player.close();
    RunEventsFor(700);
    EXPECT_EQ(log.ends(), 0);
    EXPECT_EQ(log.last().notification.mode, MediaMode::NotReady);
}

// Close returns with the player stopped; the stream itself is let go of as soon as the window
// thread has nothing else to do, so that no closed player holds its file and threads.
TEST(MediaPlayer, ClosedPlayersLetGoOfTheirStream)
{
    MediaPlayer player(MediaOutput::Fake);
    player.setFileName(Clip("clip.avi"));
    player.open();
    player.play();
    RunEventsFor(300);
    player.close();
    EXPECT_EQ(player.mode(), MediaMode::NotReady);
    EXPECT_EQ(player.position(), 0);
    GstState state = GST_STATE_VOID_PENDING;
    ASSERT_TRUE(WaitUntil(
        [&] {
            gst_element_get_state(player.pipeline(), &state, nullptr, 0);
            return state == GST_STATE_NULL;
        },
        5000));

    // Closed and opened again before the window thread is free: the stream that was let go
    // of is the closed one, not the one opened.
    player.open();
    player.close();
    player.open();
    RunEventsFor(100);
    EXPECT_EQ(player.mode(), MediaMode::Open);
    gst_element_get_state(player.pipeline(), &state, nullptr, 0);
    EXPECT_EQ(state, GST_STATE_PAUSED);
    player.play();
    NotificationLog log(player);
    EXPECT_TRUE(log.waitForEnd());
}

TEST(MediaPlayer, OpensFilesWhoseNamesNeedEscaping)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString name = folder.filePath(QStringLiteral("节目 #1 100%?.wav"));
    ASSERT_TRUE(QFile::copy(Clip("clip.wav"), name));
    MediaPlayer player(MediaOutput::Fake);
    NotificationLog log(player);
    player.setFileName(name);
    player.open();
    EXPECT_EQ(player.length(), 1500);
    player.play();
    EXPECT_TRUE(log.waitForEnd());
}

// The name of the element that finally takes a player's sound.
std::string SoundSinkOf(MediaPlayer& player)
{
    GstElement* output = nullptr;
    g_object_get(player.pipeline(), "audio-sink", &output, nullptr);
    GstIterator* sinks = gst_bin_iterate_sinks(GST_BIN(output));
    GValue item = G_VALUE_INIT;
    std::string name;
    if (gst_iterator_next(sinks, &item) == GST_ITERATOR_OK) {
        name = GST_OBJECT_NAME(gst_element_get_factory(GST_ELEMENT(g_value_get_object(&item))));
        g_value_unset(&item);
    }
    gst_iterator_free(sinks);
    gst_object_unref(output);
    return name;
}

TEST(MediaPlayer, TheEnvironmentChoosesTheFakeOutput)
{
    qputenv("MEDIA_PLAYER_OUTPUT", "fake");
    MediaPlayer fake;
    qunsetenv("MEDIA_PLAYER_OUTPUT");
    MediaPlayer system;
    EXPECT_EQ(SoundSinkOf(fake), "fakesink");
    EXPECT_EQ(SoundSinkOf(system), "autoaudiosink");
}

TEST(MediaPlayer, TimeFormatIsMilliseconds)
{
    MediaPlayer player(MediaOutput::Fake);
    player.setTimeFormat(MediaTimeFormat::Milliseconds);
    EXPECT_EQ(player.timeFormat(), MediaTimeFormat::Milliseconds);
}

} // namespace
