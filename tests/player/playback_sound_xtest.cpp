// Items that waited pre-loaded, played by the main window on the system sinks under a sound
// server (the PulseAudio null sink of the test run): a rotation item that waited while the
// one before it played, and a timed item that waited for its begin time. Each starts at once,
// by its first sound at the sink (recorded from the sink's monitor) and by its picture, and
// lasts its own length.
#include "MediaTestHelpers.h"
#include "PlaybackFixture.h"
#include "SoundSinkRecording.h"

#include <QDir>
#include <QGuiApplication>
#include <memory>

namespace {

constexpr double kStartMs = 50;   // sound and picture follow the start within this
constexpr double kLengthMs = 300; // an item ends within this of its own length
constexpr double kItemSeconds = 3;
constexpr int kWaitMs = 6000; // how long the item waits pre-loaded

class PlaybackSound : public PlaybackTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        if (!SoundServerNamed())
            GTEST_SKIP() << "no sound server named in PULSE_SERVER (scripts/test.sh starts one)";
    }
    void toneClip(const QString& name, double seconds)
    {
        ASSERT_EQ(MakeToneClip(QDir(media()).filePath(name), seconds), QString());
    }
    // Starts the list with the sink recorded and the frames of the player `waiting` (1 or 2)
    // watched; that player holds the item pre-loaded.
    RecordingForm& startRecorded(int waiting)
    {
        sink = std::make_unique<SoundSinkRecording>();
        EXPECT_TRUE(sink->running());
        RecordingForm& f = startForm();
        MediaPlayer* player = waiting == 1 ? f.mp1 : f.mp2;
        shown = std::make_unique<ShownFrames>(player->pipeline());
        f.btn_StartClick(nullptr);
        EXPECT_EQ(player->mode(), MediaMode::Paused) << "the item waits pre-loaded";
        return f;
    }
    std::unique_ptr<SoundSinkRecording> sink;
    std::unique_ptr<ShownFrames> shown;
};

TEST_F(PlaybackSound, RotationItemAfterALongWaitLastsItsOwnLength)
{
    toneClip(QStringLiteral("first.avi"), kWaitMs / 1000.0);
    toneClip(QStringLiteral("next.avi"), kItemSeconds);
    rotationRow("first.avi");
    rotationRow("next.avi");
    options(3);
    RecordingForm& f = startRecorded(2);

    ASSERT_TRUE(waitFor([&] { return f.FCurrentPlayer == 2; }, 20000));
    const double started = SteadyMs();
    ASSERT_TRUE(waitFor([&] { return stopped(); }, 30000)) << "the list ends after it";
    const double ended = SteadyMs();
    RunEventsFor(500); // the last sound reaches the monitor

    EXPECT_NEAR(ended - started, kItemSeconds * 1000, kLengthMs) << "the end of play";
    EXPECT_NEAR(sink->lastSoundBefore(ended + 500) - started, kItemSeconds * 1000, kLengthMs)
        << "the last sound";
    EXPECT_LT(shown->latenessAfter(started), kStartMs) << "its picture moves at once";
}

TEST_F(PlaybackSound, TimedItemPreloadedStartsAtItsBeginTime)
{
    toneClip(QStringLiteral("timed.avi"), kItemSeconds);
    timedRow(143010, QTime(14, 30, 10), "timed.avi");
    options(1);
    RecordingForm& f = startRecorded(1);
    ASSERT_TRUE(f.tmr2->enabled());

    RunEventsFor(kWaitMs);
    const double begin = SteadyMs();
    clock.advance(10000); // its begin time
    ASSERT_EQ(f.FCurrentPlayer, 1);
    RunEventsFor(kItemSeconds * 1000 + 1000); // it plays to its end (its last sound in)

    const double onset = sink->onsetAfter(begin);
    ASSERT_GE(onset, 0) << "no sound reached the sink while the item should play";
    EXPECT_LT(onset - begin, kStartMs) << "the first sound after the begin time";
    EXPECT_LT(shown->latenessAfter(begin), kStartMs) << "the first new frame";
    EXPECT_NEAR(sink->lastSoundBefore(SteadyMs()) - begin, kItemSeconds * 1000, kLengthMs)
        << "the last sound";
}

} // namespace
