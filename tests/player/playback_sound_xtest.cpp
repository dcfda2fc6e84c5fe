// Items that waited pre-loaded, played by the main window on the system sinks under a sound
// server (the PulseAudio null sink of the test run): a rotation item that waited while the
// one before it played, and a timed item that waited for its begin time. Each starts at once,
// by its first sound at the sink (recorded from the sink's monitor) and by its picture, and
// lasts its own length. Items of sound alone follow one another whole, and the sound muted by
// the operator stays muted over the items that follow.
#include "MediaTestHelpers.h"
#include "PlaybackFixture.h"
#include "SoundSinkRecording.h"
#include "SoundVolume.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>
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
    void toneClip(const QString& name, double seconds, bool withVideo = true)
    {
        ASSERT_EQ(MakeToneClip(QDir(media()).filePath(name), seconds, withVideo), QString());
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

// Two items of sound alone in a rotation: the first is heard to its last sample, and the
// second follows it at once.
TEST_F(PlaybackSound, SoundAloneItemsFollowEachOtherWhole)
{
    toneClip(QStringLiteral("first.wav"), 2, false);
    toneClip(QStringLiteral("second.wav"), 2, false);
    rotationRow("first.wav");
    rotationRow("second.wav");
    options(3);
    sink = std::make_unique<SoundSinkRecording>();
    ASSERT_TRUE(sink->running());
    RecordingForm& f = startForm();
    const double started = SteadyMs();
    f.btn_StartClick(nullptr);
    ASSERT_TRUE(waitFor([&] { return stopped(); }, 30000)) << "the list ends after the second";
    RunEventsFor(500); // the last sound reaches the monitor

    const double onset = sink->onsetAfter(started);
    ASSERT_GE(onset, 0) << "no sound";
    const double firstEnds = sink->silenceAfter(onset);
    const double secondOnset = sink->onsetAfter(firstEnds);
    ASSERT_GE(secondOnset, 0) << "the second item was not heard";
    const double secondEnds = sink->silenceAfter(secondOnset);
    std::printf("first heard %.1f ms, gap %.1f ms, second heard %.1f ms\n", firstEnds - onset,
                secondOnset - firstEnds, secondEnds - secondOnset);
    EXPECT_NEAR(firstEnds - onset, 2000, 30) << "the first item, heard whole";
    EXPECT_LT(secondOnset - firstEnds, 100) << "the gap between the items";
    EXPECT_NEAR(secondEnds - secondOnset, 2000, 30) << "the second item, heard whole";
}

// Sound muted by the operator in a looping rotation stays muted over every item that follows
// (each a new stream), until the operator turns it on again.
TEST_F(PlaybackSound, MutedRotationStaysSilentUntilTheSoundIsTurnedOn)
{
    toneClip(QStringLiteral("a.avi"), 1.5);
    toneClip(QStringLiteral("b.wav"), 1.5, false);
    rotationRow("a.avi");
    rotationRow("b.wav");
    options(3, QStringLiteral("0200"));
    sink = std::make_unique<SoundSinkRecording>();
    ASSERT_TRUE(sink->running());
    RecordingForm& f = startForm();
    const double started = SteadyMs();
    f.btn_StartClick(nullptr);
    RunEventsFor(500);
    struct VolumeBack {
        ~VolumeBack() { waveOutSetVolume(0xFFFFFFFFu); }
    } volumeBack; // the program's volume is the process's: the next test starts at full
    f.aShutdownExecute(nullptr);
    const double muted = SteadyMs();
    int ends = 0;
    countEndsOfPlay(f, ends);
    ASSERT_TRUE(waitFor([&] { return ends >= 4; }, 20000)) << "four more items played";
    const double turnedOn = SteadyMs();
    f.aPlayExecute(nullptr);
    RunEventsFor(3500); // the item playing and the next one

    EXPECT_GE(sink->onsetAfter(started), 0) << "no sound before the muting";
    const double leak = sink->onsetAfter(muted + 100);
    EXPECT_TRUE(leak < 0 || leak >= turnedOn)
        << "sound while muted, " << (leak - muted) / 1000 << " s after the muting";
    EXPECT_GE(sink->onsetAfter(turnedOn), 0) << "no sound once turned on again";
}

} // namespace
