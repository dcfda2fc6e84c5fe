// A player on the system sinks under a sound server (the PulseAudio null sink of the test run),
// played as soon as it is open, as the first item of a start is, or after a wait: opened and
// left waiting as a pre-loaded item does, or paused by the operator.
// When it plays, its sound reaches the sink and its picture moves at once, and it lasts what
// is left of its length: the wait adds nothing. The sound is timed on the sink's monitor.
// The program's volume holds for every stream a player opens or plays afresh: muted, nothing
// reaches the sink until the volume comes back.
#include "MediaPlayer.h"
#include "MediaTestHelpers.h"
#include "SoundSinkRecording.h"
#include "SoundVolume.h"
#include "SyncClip.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

constexpr int kWaitMs = 6000;     // long enough to tell a wait from a lag
constexpr double kStartMs = 50;   // sound and picture follow play within this
constexpr double kLengthMs = 300; // the item ends within this of its own length
constexpr double kClipSeconds = 3;

struct WaitCase {
    const char* name;
    int playedBeforeMs; // played this long before the wait; 0: opened and left waiting;
                        // -1: played as soon as it is open, with no wait
};

void PrintTo(const WaitCase& c, std::ostream* os)
{
    *os << c.name;
}

class SoundServerWait : public testing::TestWithParam<WaitCase> { };

TEST_P(SoundServerWait, PlaysAtOnceAndLastsWhatIsLeftOfItsLength)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    if (!SoundServerNamed())
        GTEST_SKIP() << "no sound server named in PULSE_SERVER (scripts/test.sh starts one)";
    QTemporaryDir dir;
    const QString clip = dir.filePath("tone.avi");
    ASSERT_EQ(MakeToneClip(clip, kClipSeconds), QString());

    QWidget window;
    window.resize(320, 240);
    window.show();
    ASSERT_TRUE(WaitUntil([&] { return window.isVisible(); }, 5000));
    SoundSinkRecording sink;
    ASSERT_TRUE(sink.running());
    MediaPlayer player(MediaOutput::System);
    NotificationLog log(player);
    player.setDisplay(&window, QRect(0, 0, 320, 240));
    player.setFileName(clip);
    player.open();
    ShownFrames shown(player.pipeline());

    qint64 startPts = 0;
    if (GetParam().playedBeforeMs > 0) {
        RunEventsFor(2000); // pre-loaded before it plays, as the player's items are
        player.play();
        RunEventsFor(GetParam().playedBeforeMs);
        player.pause();
        startPts = player.position();
    }
    if (GetParam().playedBeforeMs >= 0)
        RunEventsFor(kWaitMs);
    const double played = SteadyMs();
    player.play();
    ASSERT_TRUE(log.waitForEnd(15000));
    const double ended = SteadyMs();
    RunEventsFor(500); // the last sound reaches the monitor

    const double left = player.length() - startPts;
    EXPECT_NEAR(player.length(), kClipSeconds * 1000, 100);
    const double onset = sink.onsetAfter(played);
    ASSERT_GE(onset, 0) << "no sound reached the sink";
    EXPECT_LT(onset - played, kStartMs) << "the first sound after play";
    const double frameLate = shown.latenessAfter(played, startPts);
    ASSERT_LT(frameLate, ShownFrames::kNoFrame) << "no frame after play";
    ASSERT_GE(frameLate, -kStartMs) << "the first new frame after play, ahead of its time";
    EXPECT_LT(frameLate, kStartMs) << "the first new frame after play";
    EXPECT_NEAR(ended - played, left, kLengthMs) << "the end of play";
    EXPECT_NEAR(sink.lastSoundBefore(ended + 500) - played, left, kLengthMs) << "the last sound";
}

INSTANTIATE_TEST_SUITE_P(Media, SoundServerWait,
                         testing::Values(WaitCase{"PlayedAtOnce", -1},
                                         WaitCase{"OpenedAndWaiting", 0},
                                         WaitCase{"PausedByTheOperator", 800}),
                         [](const testing::TestParamInfo<WaitCase>& info) {
                             return std::string(info.param.name);
                         });

// Every kind of file is heard from its first sample to its last, after it waited pre-loaded
// and after a pause by the operator (each sample once): a steady tone, timed at the sink from
// play. Sound alone reports its end only once its last sample was heard.
struct WholeCase {
    const char* file;
    bool paused; // paused by the operator 1 s into play for 3 s; else it waited pre-loaded
};

void PrintTo(const WholeCase& c, std::ostream* os)
{
    *os << c.file << (c.paused ? " paused" : " preloaded");
}

class WholeSound : public testing::TestWithParam<WholeCase> { };

TEST_P(WholeSound, IsHeardFromItsFirstSampleToItsLast)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    if (!SoundServerNamed())
        GTEST_SKIP() << "no sound server named in PULSE_SERVER (scripts/test.sh starts one)";
    constexpr double kSeconds = 3;
    constexpr double kCutMs = 40; // encoders' own padding is less; a lost start or tail is more
    // The first sound after play: an MP3's decoder delay alone is ~27 ms, a loaded machine adds
    // some; a start held back on the server was 170-230 ms late.
    constexpr double kFirstSoundMs = 60;
    QTemporaryDir dir;
    const QString clip = dir.filePath(GetParam().file);
    ASSERT_EQ(MakeSyncClip(clip, kSeconds, SyncClipKind::Tone), QString());
    const bool soundAlone = !clip.endsWith(".mpg") && !clip.endsWith(".avi");

    QWidget window;
    window.resize(320, 240);
    window.show();
    ASSERT_TRUE(WaitUntil([&] { return window.isVisible(); }, 5000));
    SoundSinkRecording sink;
    ASSERT_TRUE(sink.running());
    MediaPlayer player(MediaOutput::System);
    NotificationLog log(player);
    player.setDisplay(&window, QRect(0, 0, 320, 240));
    player.setFileName(clip);
    player.open();
    RunEventsFor(3000); // pre-loaded
    double played = SteadyMs();
    player.play();
    double pausedMs = 0;
    const double firstPlayed = played;
    double pauseCalled = 0;
    if (GetParam().paused) {
        RunEventsFor(1000);
        pauseCalled = SteadyMs();
        player.pause();
        pausedMs = SteadyMs() - played;
        RunEventsFor(3000);
        played = SteadyMs();
        player.play();
    }
    ASSERT_TRUE(log.waitForEnd(15000));
    const double ended = SteadyMs();
    RunEventsFor(500); // the last sound reaches the monitor

    const double onset = sink.onsetAfter(played);
    const double last = sink.lastSoundBefore(ended + 500);
    ASSERT_GE(onset, 0) << "no sound after play";
    const double left = player.length() - (GetParam().paused ? pausedMs : 0);
    std::printf("%s: first sound %+.1f ms after play, heard %.1f ms of %.1f, end reported "
                "%+.1f ms after the last sound\n",
                GetParam().file, onset - played, last - played, left, ended - last);
    if (GetParam().paused) {
        // The null sink takes back what it had not played at the pause: the sound stops
        // there, and goes on from there, none of it skipped or heard again.
        const double first = sink.onsetAfter(firstPlayed);
        const double stopped = sink.silenceAfter(first);
        const double heard = stopped - first + last - onset;
        std::printf("  paused: heard %.1f ms before the pause and %.1f ms after it, %.1f ms in "
                    "all; the sound stopped %+.1f ms after the pause\n",
                    stopped - first, last - onset, heard, stopped - pauseCalled);
        EXPECT_NEAR(heard, kSeconds * 1000, 25) << "heard once across the pause";
    }
    EXPECT_LT(onset - played, kFirstSoundMs) << "the first sound after play";
    EXPECT_NEAR(last - played, left, kCutMs + 10) << "heard from play to its last sample";
    if (soundAlone) {
        EXPECT_GT(ended - last, -10) << "the end was reported before the last sound was heard";
    }
}

INSTANTIATE_TEST_SUITE_P(Media, WholeSound,
                         testing::Values(WholeCase{"tone.mpg", false}, WholeCase{"tone.avi", false},
                                         WholeCase{"tone.wav", false}, WholeCase{"tone.mp3", false},
                                         WholeCase{"tone.wma", false}, WholeCase{"tone.avi", true},
                                         WholeCase{"tone.wav", true}, WholeCase{"tone.mp3", true},
                                         WholeCase{"tone.mpg", true}),
                         [](const testing::TestParamInfo<WholeCase>& info) {
                             return QString(info.param.file).replace('.', '_').toStdString()
                                    + (info.param.paused ? "_Paused" : "_Preloaded");
                         });

// The program's volume muted, then items opened and played as the player plays them: one
// opened after the muting, one pre-loaded before it and left waiting, one opened in the same
// player after an item played muted. None is heard; the volume back on, the next one is.
struct MutedCase {
    const char* name;
    bool openedBeforeMuting; // the item waited pre-loaded when the volume went to 0
    bool afterAnotherItem;   // the same player played a muted item before it
};

void PrintTo(const MutedCase& c, std::ostream* os)
{
    *os << c.name;
}

class MutedOutput : public testing::TestWithParam<MutedCase> {
protected:
    void TearDown() override { waveOutSetVolume(0xFFFFFFFFu); }
};

TEST_P(MutedOutput, StaysSilentUntilTheVolumeComesBack)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    if (!SoundServerNamed())
        GTEST_SKIP() << "no sound server named in PULSE_SERVER (scripts/test.sh starts one)";
    QTemporaryDir dir;
    const QString clip = dir.filePath("tone.avi");
    ASSERT_EQ(MakeToneClip(clip, 1), QString());
    const QString sound = dir.filePath("tone.wav");
    ASSERT_EQ(MakeToneClip(sound, 1, false), QString());

    SoundSinkRecording sink;
    ASSERT_TRUE(sink.running());
    MediaPlayer player(MediaOutput::System);
    NotificationLog log(player);
    const double began = SteadyMs();
    player.setFileName(clip);
    if (GetParam().openedBeforeMuting)
        player.open();
    waveOutSetVolume(0);
    if (GetParam().afterAnotherItem) {
        player.open();
        player.play();
        ASSERT_TRUE(log.waitForEnd(10000));
        player.setFileName(sound);
    }
    if (!GetParam().openedBeforeMuting || GetParam().afterAnotherItem)
        player.open();
    RunEventsFor(1000); // waits pre-loaded
    player.play();
    ASSERT_TRUE(log.waitForEnd(10000));
    RunEventsFor(500); // the last sound reaches the monitor
    const double heardAgain = SteadyMs();
    EXPECT_LT(sink.onsetAfter(began), 0)
        << "sound reached the sink while muted, after " << sink.onsetAfter(began) - began << " ms";

    waveOutSetVolume(0xFFFFFFFFu);
    player.rewind();
    player.play();
    ASSERT_TRUE(log.waitForEnd(10000));
    RunEventsFor(500);
    EXPECT_GE(sink.onsetAfter(heardAgain), 0) << "no sound once the volume is back";
}

INSTANTIATE_TEST_SUITE_P(Media, MutedOutput,
                         testing::Values(MutedCase{"OpenedAfterMuting", false, false},
                                         MutedCase{"WaitedPreloaded", true, false},
                                         MutedCase{"NextItemInTheSamePlayer", false, true}),
                         [](const testing::TestParamInfo<MutedCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
