// Every file type the programs accept opens, reports its length and plays to its end.
#include "MediaPlayer.h"
#include "MediaTestHelpers.h"

#include <gtest/gtest.h>

namespace {

struct ClipCase {
    const char* file;
    // The expected length may differ from the clip's nominal 1.5 s; the test allows 40 ms either
    // way.
    qint64 length; // ms, as the clip was made (1.5 s) give or take its codec's framing
    bool video;
};

class MediaFileTypes : public ::testing::TestWithParam<ClipCase> { };

TEST_P(MediaFileTypes, OpensAndPlaysToTheEnd)
{
    const ClipCase c = GetParam();
    MediaPlayer player(MediaOutput::Fake);
    NotificationLog log(player);
    player.setFileName(Clip(c.file));
    player.open();
    EXPECT_NEAR(player.length(), c.length, 40);
    EXPECT_EQ(player.hasVideo(), c.video);
    EXPECT_EQ(player.position(), 0);

    player.play();
    // The start comes from the log's own clock, so subtracting it from end.atMs measures the play
    // on one clock.
    const qint64 started = log.now();
    ASSERT_TRUE(log.waitForEnd());
    const LoggedNotification end = log.last();
    EXPECT_EQ(end.notification.position, player.length());
    // The play may end up to 100 ms early or 1000 ms late against the reported length: with 1530
    // ms, between 1430 and 2530 ms after play.
    EXPECT_GE(end.atMs - started, player.length() - 100);
    EXPECT_LE(end.atMs - started, player.length() + 1000);

    player.close();
    // Closing must add exactly one more notification, which reports NotReady.
    ASSERT_TRUE(log.waitForCount(log.entries.size() + 1));
    EXPECT_EQ(log.last().notification.mode, MediaMode::NotReady);
}

INSTANTIATE_TEST_SUITE_P(
    Clips, MediaFileTypes,
    ::testing::Values(ClipCase{"clip.mpg", 1530, true}, ClipCase{"clip.mpeg", 1530, true},
                      ClipCase{"clip.dat", 1530, true}, ClipCase{"vcd.dat", 1530, true},
                      ClipCase{"clip.vcr", 1530, true}, ClipCase{"clip.avi", 1600, true},
                      ClipCase{"clip.wmv", 1566, true}, ClipCase{"clip.mp3", 1567, false},
                      ClipCase{"clip.wma", 1532, false}, ClipCase{"clip.wav", 1500, false},
                      ClipCase{"clip.mid", 1500, false}, ClipCase{"clip.mdi", 1500, false}),
    [](const ::testing::TestParamInfo<ClipCase>& info) {
        // Test names cannot contain '.', so "clip.mpg" is named clip_mpg.
        return QString::fromLatin1(info.param.file).replace('.', '_').toStdString();
    });

// MIDI sounds through the General MIDI sound font that the set-up installs.
TEST(MediaMidi, PlaysWithTheInstalledSoundFont)
{
    MediaPlayer player(MediaOutput::Fake);
    player.setFileName(Clip("clip.mid"));
    player.open();
    // The loop walks every element, nested bins included, and reads "soundfont" from any fluiddec;
    // each item is reset before the next step, and the returned string is freed. Without a
    // fluiddec, soundFont stays empty and the check fails.
    GstIterator* it = gst_bin_iterate_recurse(GST_BIN(player.pipeline()));
    GValue item = G_VALUE_INIT;
    QString soundFont;
    while (gst_iterator_next(it, &item) == GST_ITERATOR_OK) {
        GstElement* element = GST_ELEMENT(g_value_get_object(&item));
        GstElementFactory* factory = gst_element_get_factory(element);
        if (factory && g_str_equal(GST_OBJECT_NAME(factory), "fluiddec")) {
            gchar* path = nullptr;
            g_object_get(element, "soundfont", &path, nullptr);
            soundFont = QString::fromUtf8(path);
            g_free(path);
        }
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(it);
    EXPECT_EQ(soundFont, "/usr/share/sounds/sf2/TimGM6mb.sf2");
}

} // namespace
