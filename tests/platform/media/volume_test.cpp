// The program's sound volume: one 32-bit value, left channel in the low word, that every
// player applies to what it plays, measured on the samples that reach the sound output.
#include "MediaPlayer.h"
#include "MediaTestHelpers.h"
#include "SoundVolume.h"

#include <gst/audio/audio.h>
#include <gtest/gtest.h>
#include <mutex>

namespace {

// The loudest sample of each channel that reaches a player's (fake) sound output.
class ChannelPeaks {
public:
    explicit ChannelPeaks(MediaPlayer& player)
    {
        // The last element before the output: the sink inside the player's sound output.
        GstElement* output = nullptr;
        g_object_get(player.pipeline(), "audio-sink", &output, nullptr);
        GstIterator* sinks = gst_bin_iterate_sinks(GST_BIN(output));
        GValue item = G_VALUE_INIT;
        if (gst_iterator_next(sinks, &item) == GST_ITERATOR_OK) {
            pad_ = gst_element_get_static_pad(GST_ELEMENT(g_value_get_object(&item)), "sink");
            g_value_unset(&item);
        }
        gst_iterator_free(sinks);
        gst_object_unref(output);
        probe_ = gst_pad_add_probe(pad_, GST_PAD_PROBE_TYPE_BUFFER, &ChannelPeaks::onBuffer, this,
                                   nullptr);
    }
    ~ChannelPeaks()
    {
        gst_pad_remove_probe(pad_, probe_);
        gst_object_unref(pad_);
    }
    double left() const
    {
        std::lock_guard l(mutex_);
        return left_;
    }
    double right() const
    {
        std::lock_guard l(mutex_);
        return right_;
    }
    void reset()
    {
        std::lock_guard l(mutex_);
        left_ = right_ = 0;
    }

private:
    static GstPadProbeReturn onBuffer(GstPad* pad, GstPadProbeInfo* info, gpointer self)
    {
        static_cast<ChannelPeaks*>(self)->measure(pad, GST_PAD_PROBE_INFO_BUFFER(info));
        return GST_PAD_PROBE_OK;
    }
    void measure(GstPad* pad, GstBuffer* buffer)
    {
        GstCaps* caps = gst_pad_get_current_caps(pad);
        GstAudioInfo audio;
        const bool known = caps && gst_audio_info_from_caps(&audio, caps);
        if (caps)
            gst_caps_unref(caps);
        if (!known || GST_AUDIO_INFO_CHANNELS(&audio) != 2)
            return;
        GstMapInfo map;
        if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
            return;
        std::lock_guard l(mutex_);
        const GstAudioFormat format = GST_AUDIO_INFO_FORMAT(&audio);
        const size_t samples = map.size / (GST_AUDIO_INFO_WIDTH(&audio) / 8);
        for (size_t i = 0; i < samples; ++i) {
            double v = 0;
            if (format == GST_AUDIO_FORMAT_S16LE)
                v = reinterpret_cast<const gint16*>(map.data)[i] / 32768.0;
            else if (format == GST_AUDIO_FORMAT_F32LE)
                v = reinterpret_cast<const float*>(map.data)[i];
            else if (format == GST_AUDIO_FORMAT_F64LE)
                v = reinterpret_cast<const double*>(map.data)[i];
            double& peak = i % 2 == 0 ? left_ : right_;
            peak = qMax(peak, qAbs(v));
        }
        gst_buffer_unmap(buffer, &map);
    }
    GstPad* pad_ = nullptr;
    gulong probe_ = 0;
    mutable std::mutex mutex_;
    double left_ = 0;
    double right_ = 0;
};

class MediaVolume : public ::testing::Test {
protected:
    ~MediaVolume() override { waveOutSetVolume(0xFFFFFFFFu); }
};

TEST_F(MediaVolume, StartsFullAndReadsBackWhatWasSet)
{
    EXPECT_EQ(waveOutGetVolume(), 0xFFFFFFFFu);
    waveOutSetVolume(0x1234ABCDu);
    EXPECT_EQ(waveOutGetVolume(), 0x1234ABCDu);
    const ChannelGains gains = ChannelGainsOf(0x1234ABCDu);
    EXPECT_DOUBLE_EQ(gains.left, double(0xABCD) / 0xFFFF);
    EXPECT_DOUBLE_EQ(gains.right, double(0x1234) / 0xFFFF);
}

TEST_F(MediaVolume, EveryPlayerPlaysAtTheVolumeOfEachChannel)
{
    // Full volume first: the tone's own level on both channels.
    MediaPlayer player(MediaOutput::Fake);
    ChannelPeaks peaks(player);
    NotificationLog log(player);
    player.setFileName(Clip("clip.wav"));
    player.open();
    player.play();
    RunEventsFor(400);
    const double full = peaks.left();
    ASSERT_GT(full, 0.1);
    EXPECT_NEAR(peaks.right(), full, 0.01);

    // Left at half, right silent, while playing: heard within a buffer or two (the players
    // queue up to a second of sound ahead of the output).
    waveOutSetVolume(0x00008000u);
    RunEventsFor(200);
    peaks.reset();
    RunEventsFor(300);
    EXPECT_NEAR(peaks.left(), full / 2, 0.05 * full);
    EXPECT_NEAR(peaks.right(), 0.0, 0.01);

    // A player made afterwards plays at the same volume: right full, left a quarter.
    waveOutSetVolume(0xFFFF4000u);
    MediaPlayer later(MediaOutput::Fake);
    ChannelPeaks laterPeaks(later);
    later.setFileName(Clip("clip.wav"));
    later.open();
    later.play();
    RunEventsFor(400);
    EXPECT_NEAR(laterPeaks.right(), full, 0.05 * full);
    EXPECT_NEAR(laterPeaks.left(), full / 4, 0.05 * full);

    // Silence on both.
    waveOutSetVolume(0);
    player.setFileName(Clip("clip.mp3"));
    player.open();
    peaks.reset();
    player.play();
    RunEventsFor(400);
    EXPECT_EQ(peaks.left(), 0.0);
    EXPECT_EQ(peaks.right(), 0.0);
}

} // namespace
