// The length of a media file, known as soon as the player has opened it: what GStreamer's
// discoverer reads where that is exact, and in any case how long the file really plays.
#include "MediaLength.h"
#include "MediaPipeline.h"
#include "MediaPlayer.h"
#include "MediaTestHelpers.h"
#include "MpegAudioLength.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <gst/pbutils/pbutils.h>
#include <gtest/gtest.h>

namespace {

QByteArray Uri(const QString& file)
{
    return QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toEncoded();
}

// The duration that gst-discoverer-1.0 shows, in ms; -1 when it reads none.
qint64 DiscoveredMs(const QString& file)
{
    GstDiscoverer* discoverer = gst_discoverer_new(30 * GST_SECOND, nullptr);
    GstDiscovererInfo* info = gst_discoverer_discover_uri(discoverer, Uri(file), nullptr);
    qint64 ms = -1;
    if (info && gst_discoverer_info_get_result(info) == GST_DISCOVERER_OK)
        ms = qint64(gst_discoverer_info_get_duration(info) / GST_MSECOND);
    if (info)
        g_object_unref(info);
    g_object_unref(discoverer);
    return ms;
}

// How long the file plays: from the start of the first data that reaches a sink to the end
// of the last, the file played to its end into fake sinks as fast as it decodes.
class PlayedSpan {
public:
    explicit PlayedSpan(const QString& file)
    {
        GstElement* playbin = gst_element_factory_make("playbin", nullptr);
        GstElement* sinks[2] = {gst_element_factory_make("fakesink", nullptr),
                                gst_element_factory_make("fakesink", nullptr)};
        for (int i = 0; i < 2; ++i) {
            g_object_set(sinks[i], "sync", FALSE, nullptr);
            gst_segment_init(&segments_[i], GST_FORMAT_TIME);
            probes_[i] = {this, i};
            GstPad* pad = gst_element_get_static_pad(sinks[i], "sink");
            gst_pad_add_probe(
                pad,
                GstPadProbeType(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM),
                &PlayedSpan::onData, &probes_[i], nullptr);
            gst_object_unref(pad);
        }
        g_object_set(playbin, "uri", Uri(file).constData(), "audio-sink", sinks[0], "video-sink",
                     sinks[1], nullptr);
        gst_element_set_state(playbin, GST_STATE_PLAYING);
        GstBus* bus = gst_element_get_bus(playbin);
        GstMessage* message = gst_bus_timed_pop_filtered(
            bus, 60 * GST_SECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
        ended_ = message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
        if (message)
            gst_message_unref(message);
        gst_object_unref(bus);
        gst_element_set_state(playbin, GST_STATE_NULL);
        gst_object_unref(playbin);
    }
    // -1 when the file did not play to its end.
    qint64 ms() const
    {
        return ended_ && end_ > start_ ? qint64((end_ - start_) / GST_MSECOND) : -1;
    }

private:
    struct Probe {
        PlayedSpan* span;
        int sink;
    };
    static GstPadProbeReturn onData(GstPad*, GstPadProbeInfo* info, gpointer data)
    {
        const Probe& probe = *static_cast<Probe*>(data);
        PlayedSpan& me = *probe.span;
        GstSegment& segment = me.segments_[probe.sink];
        std::lock_guard lock(me.mutex_);
        if (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM) {
            GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
            if (GST_EVENT_TYPE(event) == GST_EVENT_SEGMENT)
                gst_event_copy_segment(event, &segment);
            return GST_PAD_PROBE_OK;
        }
        GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
        if (!buffer || !GST_BUFFER_PTS_IS_VALID(buffer))
            return GST_PAD_PROBE_OK;
        const guint64 start =
            gst_segment_to_stream_time(&segment, GST_FORMAT_TIME, GST_BUFFER_PTS(buffer));
        const guint64 end =
            start + (GST_BUFFER_DURATION_IS_VALID(buffer) ? GST_BUFFER_DURATION(buffer) : 0);
        me.start_ = qMin(me.start_, start);
        me.end_ = qMax(me.end_, end);
        return GST_PAD_PROBE_OK;
    }

    std::mutex mutex_;
    GstSegment segments_[2];
    Probe probes_[2];
    guint64 start_ = G_MAXUINT64;
    guint64 end_ = 0;
    bool ended_ = false;
};

// Every accepted type, and MP3s as encoders write them: the length is there when open
// returns. It is what the discoverer reads where the discoverer reads the file's header;
// where it only estimates (MP3 without a Xing header and of variable bit rate, MPEG program
// streams) it can be far off. The length and the play agree within one frame every time.
TEST(MediaLength, IsKnownWhenTheFileIsOpenAndHoldsForItsPlay)
{
    const struct {
        const char* clip;
        bool discovererExact;
        qint64 frameMs; // of the file's sound or picture, whichever is longer
    } cases[] = {
        {"cbr.mp3", true, 27}, // no Xing header: GStreamer knows no length at open
        {"cbr_xing.mp3", true, 27},
        {"vbr.mp3", false, 27}, // neither header nor constant bit rate
        {"vbr_xing.mp3", true, 27},
        {"tagged.mp3", true, 27}, // ID3v2 and ID3v1 tags
        {"clip.mp3", true, 27},   // LAME's own header
        {"clip.wma", true, 47},
        {"clip.wav", true, 1},
        {"clip.mid", true, 1},
        {"clip.mdi", true, 1},
        {"clip.avi", true, 40},
        {"clip.wmv", true, 47},
        {"clip.mpg", false, 40},
        {"clip.mpeg", false, 40},
        {"clip.dat", false, 40},
        {"vcd.dat", false, 40},
        {"clip.vcr", false, 40},
        {"still.mpg", false, 40}, // pictures in packets without a time stamp, no sound
    };
    MediaPlayer player(MediaOutput::Fake);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        player.setFileName(Clip(c.clip));
        player.open();
        const qint64 length = player.length();
        player.close();
        const qint64 played = PlayedSpan(Clip(c.clip)).ms();
        ASSERT_GT(played, 0);
        EXPECT_NEAR(length, played, c.frameMs);
        if (c.discovererExact) {
            EXPECT_NEAR(length, DiscoveredMs(Clip(c.clip)), c.frameMs);
        }
    }
}

TEST(MpegAudioLength, CountsTheFramesBetweenTagsAndDamage)
{
    QFile file(Clip("cbr.mp3"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray frames = file.readAll();
    const qint64 length = MpegAudioLengthMs(frames).value_or(0);
    EXPECT_NEAR(length, 3082, 27);

    QByteArray damaged = frames;
    damaged.insert(damaged.size() / 2, QByteArray(300, '\x5A'));
    EXPECT_EQ(MpegAudioLengthMs(damaged), length);
    EXPECT_EQ(MpegAudioLengthMs(frames + "TAG" + QByteArray(125, '\0')), length);
    EXPECT_NEAR(MpegAudioLengthMs(frames.left(frames.size() - 50)).value_or(0), length - 26,
                1); // the last frame cut short
    // Past the scan limit the rest lasts as long as the frames counted, byte for byte.
    EXPECT_NEAR(MpegAudioLengthMs(frames, 2000).value_or(0), length, 27);

    for (const char* other : {"clip.mpg", "clip.wav", "clip.mid", "clip.wma", "broken.mp3"})
        EXPECT_FALSE(MpegAudioFileLengthMs(Clip(other)).has_value()) << other;
}

TEST(MpegAudioLength, HugeFilesAreReckonedWithoutOverflow)
{
    // MPEG-1 layer III, 32 kbit/s, 32 kHz, mono: 1152 samples in 144 bytes. The frames run
    // past the scan limit; the rest of the file is sparse.
    QByteArray frame(144, '\0');
    frame[0] = char(0xFF);
    frame[1] = char(0xFB);
    frame[2] = char(0x18);
    frame[3] = char(0xC4);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("huge.mp3"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray block = frame.repeated(8192);
    for (qint64 written = 0; written <= 65 * 1024 * 1024; written += block.size())
        ASSERT_EQ(file.write(block), block.size());
    for (const qint64 size : {qint64(30) << 30, qint64(1) << 40}) {
        SCOPED_TRACE(size);
        file.flush();
        ASSERT_TRUE(file.resize(size));
        // 1152 samples at 32 kHz per 144 bytes: 0.25 ms a byte.
        const double expected = double(size) / 4;
        EXPECT_NEAR(double(MpegAudioFileLengthMs(file.fileName()).value_or(0)), expected,
                    expected / 1000);
    }
}

// Which length a file gets: GStreamer's, unless the file's own time stamps or frames tell it
// better; failing everything, its size at its bit rate.
TEST(MediaLength, ChoosesTheBestSourceOfTheLength)
{
    const qint64 wavBytes = QFileInfo(Clip("clip.wav")).size();
    const struct {
        const char* clip;
        qint64 streamMs;
        qint64 bitRate;
        qint64 expected;
    } cases[] = {
        {"clip.mpg", 1269, 0, 1530},    // time stamps over GStreamer's estimate
        {"cbr.mp3", -1, 32000, 3082},   // frames when GStreamer knows nothing
        {"cbr.mp3", 5000, 32000, 5000}, // GStreamer's own when it knows one
        {"clip.wav", -1, 352800, wavBytes * 8000 / 352800},
        {"clip.wav", -1, 0, 0},
        {"track02.cda", -1, 1411200, 0}, // a CD track file's size tells nothing
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(MediaFileLengthMs(Clip(c.clip), c.streamMs, c.bitRate), c.expected, 27)
            << c.clip << " " << c.streamMs;
    }

    MediaPipeline pipeline({true, true}, [](MediaPipeline::Event) {});
    ASSERT_EQ(pipeline.load(QString::fromUtf8(Uri(Clip("cbr.mp3"))), 10000), QString());
    EXPECT_EQ(pipeline.durationNs(), -1); // the reason for all of this
    EXPECT_NEAR(pipeline.bitRate(), 32000, 320);
}

} // namespace
