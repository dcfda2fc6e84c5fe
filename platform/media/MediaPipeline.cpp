#include "MediaPipeline.h"

#include "InterfaceLanguage.h"
#include "MediaStateWorker.h"
#include "MediaStreamEnd.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <gst/gst.h>
#include <gst/video/video.h>
#include <gst/video/videooverlay.h>
#include <malloc.h>
#include <stdexcept>

namespace {

// The General MIDI sound font that the set-up installs; fluiddec searches on its own when
// it is missing.
const char* const kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// How long before the sinks reach the end of a stream it is reported: time enough for the
// window thread to take the notification and start the next stream, whose first frame then
// follows the last one of this stream at the usual interval (a real video sink under a sound
// server takes about 9 ms on a busy machine from the report to the next stream's frame).
constexpr qint64 kEndLeadNs = 12 * GST_MSECOND;

GstElement* Make(const char* factory)
{
    GstElement* element = gst_element_factory_make(factory, nullptr);
    if (!element)
        throw std::runtime_error(std::string("the GStreamer element ") + factory
                                 + " is not installed");
    return element;
}

// Several elements in a row, wrapped in a bin with the first one's sink pad and the last
// one's source pad (a sink has none).
GstElement* Chain(std::initializer_list<GstElement*> elements)
{
    GstElement* bin = gst_bin_new(nullptr);
    GstElement* previous = nullptr;
    for (GstElement* element : elements) {
        gst_bin_add(GST_BIN(bin), element);
        if (previous)
            gst_element_link(previous, element);
        previous = element;
    }
    GstPad* sink = gst_element_get_static_pad(*elements.begin(), "sink");
    gst_element_add_pad(bin, gst_ghost_pad_new("sink", sink));
    gst_object_unref(sink);
    if (GstPad* src = gst_element_get_static_pad(previous, "src")) {
        gst_element_add_pad(bin, gst_ghost_pad_new("src", src));
        gst_object_unref(src);
    }
    return bin;
}

// Whether the X server offers a video adaptor that scales in hardware (Xvfb has none).
bool XvAvailable()
{
    static const bool available = [] {
        GstElement* sink = gst_element_factory_make("xvimagesink", nullptr);
        if (!sink)
            return false;
        const bool ok = gst_element_set_state(sink, GST_STATE_READY) == GST_STATE_CHANGE_SUCCESS;
        gst_element_set_state(sink, GST_STATE_NULL);
        gst_object_unref(sink);
        return ok;
    }();
    return available;
}

GstBusSyncReply OnBusMessage(GstBus*, GstMessage* message, gpointer pipeline)
{
    static_cast<MediaPipeline*>(pipeline)->handleBusMessage(message);
    gst_message_unref(message);
    return GST_BUS_DROP; // nothing waits on the bus queue, so keep nothing in it
}

// A sound server's sink (pulsesink) places each sample by its stream's clock, and that clock
// runs on while the stream waits corked: paused from the open, or paused by the operator. A
// pipeline started after such a wait queued the whole wait as silence ahead of its sound (and
// its picture stood still for as long). The sink therefore writes the sound as it comes, paced
// by the server, and the pipeline keeps time by the system clock, which a wait leaves alone.
void OnDeepElementAdded(GstBin*, GstBin*, GstElement* element, gpointer)
{
    GstElementFactory* factory = gst_element_get_factory(element);
    if (factory && g_str_equal(GST_OBJECT_NAME(factory), "pulsesink"))
        g_object_set(element, "sync", FALSE, nullptr);
}

void OnElementSetup(GstElement*, GstElement* element, gpointer synthesizes)
{
    GstElementFactory* factory = gst_element_get_factory(element);
    if (!factory || !g_str_equal(GST_OBJECT_NAME(factory), "fluiddec"))
        return;
    static_cast<std::atomic<bool>*>(synthesizes)->store(true);
    if (QFileInfo::exists(QString::fromLatin1(kSoundFont)))
        g_object_set(element, "soundfont", kSoundFont, nullptr);
}

// A MIDI stream's synthesizer loads the whole sound font, several megabytes in many small
// blocks, on whichever thread starts the stream, and frees it with the stream. The allocator
// keeps what was freed in that thread's arena, and with every stream another thread's arena
// holds a sound font's worth: the program's memory grows with every MIDI item played. Once
// such a stream is gone, the free memory goes back to the system.
void ReturnFreedMemory(std::atomic<bool>& synthesized)
{
    if (synthesized.exchange(false))
        malloc_trim(0);
}

// A MIDI stream's synthesizer is set up and fed on whichever streaming thread runs it, and
// it loads its sound font in parallel on a team of threads that each streaming thread keeps.
// Every thread would take an allocator arena of its own, and each arena keeps a sound font's
// worth of freed memory: with a few arenas shared by all threads the memory stays flat
// however many MIDI items play. Set before GStreamer starts any thread.
void LimitThreadMemory()
{
    mallopt(M_ARENA_MAX, 2);
}

} // namespace

MediaPipeline::MediaPipeline(MediaSinkChoice sinks, EventHandler onEvent)
    : onEvent_(std::move(onEvent))
{
    static const bool initialised = [] {
        LimitThreadMemory();
        return gst_init_check(nullptr, nullptr, nullptr);
    }();
    if (!initialised)
        throw std::runtime_error("GStreamer cannot be initialised");

    playbin_ = Make("playbin");
    gst_object_ref_sink(playbin_);

    GstElement* audioSink = nullptr;
    if (sinks.fakeAudio) {
        audioSink = Make("fakesink");
        g_object_set(audioSink, "sync", TRUE, nullptr);
    } else {
        audioSink = Make("autoaudiosink");
    }
    if (sinks.fakeVideo) {
        videoSink_ = Make("fakevideosink");
        g_object_set(videoSink_, "sync", TRUE, nullptr);
    } else if (XvAvailable()) {
        videoSink_ = overlay_ = Make("xvimagesink");
        g_object_set(videoSink_, "force-aspect-ratio", FALSE, nullptr);
    } else {
        // Without hardware scaling the picture is scaled to the window's size before the sink.
        GstElement* scale = Make("videoscale");
        g_object_set(scale, "add-borders", FALSE, nullptr);
        scaleFilter_ = Make("capsfilter");
        overlay_ = Make("ximagesink");
        // The filter follows the scaler directly, so that a new size renegotiates at once.
        videoSink_ =
            Chain({Make("videoconvert"), scale, scaleFilter_, Make("videoconvert"), overlay_});
        // The chain converts and scales itself: playbin's own scaler would keep the aspect
        // ratio with black borders, where the picture must fill the rectangle.
        guint flags = 0;
        g_object_get(playbin_, "flags", &flags, nullptr);
        g_object_set(playbin_, "flags", flags | 0x40 /* native video */, nullptr);
    }
    // The balance between the channels is set right before the sound output, behind the
    // queue of the playing chain, so that a change is heard at once.
    panorama_ = Make("audiopanorama");
    g_object_set(panorama_, "method", 1 /* simple: each channel keeps or loses gain */, nullptr);
    // The volume element takes playbin's volume when the sink has none of its own; without
    // one here playbin would add one of its own to every stream, and never free it.
    audioSink =
        Chain({Make("audioconvert"), panorama_, Make("volume"), Make("audioconvert"), audioSink});

    stateWorker_ = std::make_unique<MediaStateWorker>();
    streamEnd_ =
        std::make_unique<MediaStreamEnd>([this] { onEvent_(Event::EndOfStream); }, kEndLeadNs);
    streamEnd_->watch(audioSink);
    streamEnd_->watch(videoSink_);
    g_object_set(playbin_, "audio-sink", audioSink, "video-sink", videoSink_, nullptr);
    g_signal_connect(playbin_, "element-setup", G_CALLBACK(OnElementSetup), &synthesizes_);
    g_signal_connect(playbin_, "deep-element-added", G_CALLBACK(OnDeepElementAdded), nullptr);
    GstClock* systemClock = gst_system_clock_obtain();
    gst_pipeline_use_clock(GST_PIPELINE(playbin_), systemClock);
    gst_object_unref(systemClock);
    GstBus* bus = gst_element_get_bus(playbin_);
    gst_bus_set_sync_handler(bus, OnBusMessage, this, nullptr);
    gst_object_unref(bus);
}

MediaPipeline::~MediaPipeline()
{
    stateWorker_.reset();
    streamEnd_.reset();
    gst_element_set_state(playbin_, GST_STATE_NULL);
    GstBus* bus = gst_element_get_bus(playbin_);
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    gst_object_unref(playbin_);
}

void MediaPipeline::handleBusMessage(GstMessage* message)
{
    if (!listening_
        && (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS
            || GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR))
        return;
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_EOS:
        onEvent_(Event::EndOfStream);
        break;
    case GST_MESSAGE_ERROR: {
        GError* error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        {
            std::lock_guard lock(mutex_);
            if (error_.isEmpty())
                error_ = QString::fromUtf8(error ? error->message : "unknown error");
        }
        g_clear_error(&error);
        onEvent_(Event::Error);
        break;
    }
    case GST_MESSAGE_ELEMENT:
        // A sink about to draw its first frame asks for its window.
        if (gst_is_video_overlay_prepare_window_handle_message(message)) {
            std::lock_guard lock(mutex_);
            if (windowHandle_) {
                GstVideoOverlay* overlay = GST_VIDEO_OVERLAY(GST_MESSAGE_SRC(message));
                gst_video_overlay_set_window_handle(overlay, windowHandle_);
                if (windowSize_.isValid())
                    gst_video_overlay_set_render_rectangle(overlay, 0, 0, windowSize_.width(),
                                                           windowSize_.height());
            }
        }
        break;
    default:
        break;
    }
}

QString MediaPipeline::load(const QString& uri, int timeoutMs)
{
    startLoad(uri);
    const QString failure = waitUntilSettled(timeoutMs);
    if (!failure.isEmpty())
        unload();
    return failure;
}

void MediaPipeline::startLoad(const QString& uri)
{
    stateWorker_->cancel();
    streamEnd_->disarm();
    halted_ = false;
    streamEnd_->reset();
    {
        std::lock_guard lock(mutex_);
        error_.clear();
    }
    windowSettled_ = false;
    onFirstFrame_ = true;
    loading_ = true;
    listening_ = false; // what the stream before says until it is torn down is not this one's
    stateWorker_->post([this, uri = uri.toUtf8()] {
        gst_element_set_state(playbin_, GST_STATE_NULL);
        ReturnFreedMemory(synthesizes_);
        listening_ = true;
        g_object_set(playbin_, "uri", uri.constData(), nullptr);
        gst_element_set_state(playbin_, GST_STATE_PAUSED);
        loading_ = false;
    });
}

namespace {

// What a state change's result says: settled (an empty text), failed (the reason), or still
// going on (nothing).
std::optional<QString> Settled(GstStateChangeReturn result, const QString& error)
{
    if (result == GST_STATE_CHANGE_SUCCESS || result == GST_STATE_CHANGE_NO_PREROLL)
        return QString();
    if (!error.isEmpty())
        return error;
    if (result == GST_STATE_CHANGE_FAILURE)
        return LayerText("the stream cannot be played");
    return std::nullopt;
}

} // namespace

std::optional<QString> MediaPipeline::settling() const
{
    if (loading_)
        return std::nullopt;
    return Settled(gst_element_get_state(playbin_, nullptr, nullptr, 0), errorText());
}

QString MediaPipeline::notReadyWithin(int timeoutMs)
{
    return LayerText("the stream did not become ready within %1 s").arg(timeoutMs / 1000);
}

QString MediaPipeline::waitUntilSettled(int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    if (!stateWorker_->waitUntilIdle(timeoutMs))
        return notReadyWithin(timeoutMs);
    for (;;) {
        const GstStateChangeReturn result =
            gst_element_get_state(playbin_, nullptr, nullptr, 10 * GST_MSECOND);
        if (const std::optional<QString> settled = Settled(result, errorText()))
            return *settled;
        if (waited.elapsed() > timeoutMs)
            return notReadyWithin(timeoutMs);
    }
}

void MediaPipeline::unload()
{
    stateWorker_->cancel();
    loading_ = false;
    streamEnd_->disarm();
    gst_element_set_state(playbin_, GST_STATE_NULL);
    ReturnFreedMemory(synthesizes_);
    halted_ = false;
}

void MediaPipeline::unloadInBackground()
{
    stateWorker_->cancel();
    loading_ = false;
    streamEnd_->disarm();
    halted_ = false;
    stateWorker_->post([this] {
        gst_element_set_state(playbin_, GST_STATE_NULL);
        ReturnFreedMemory(synthesizes_);
    });
}

void MediaPipeline::halt()
{
    stateWorker_->cancel();
    loading_ = false;
    streamEnd_->disarm();
    gst_element_set_state(playbin_, GST_STATE_PAUSED);
    halted_ = true;
}

void MediaPipeline::play()
{
    onFirstFrame_ = false;
    gst_element_set_state(playbin_, GST_STATE_PLAYING);
    streamEnd_->arm(playbin_);
}

void MediaPipeline::pause()
{
    streamEnd_->disarm();
    gst_element_set_state(playbin_, GST_STATE_PAUSED);
    waitUntilSettled(5000);
}

void MediaPipeline::seek(qint64 streamTimeNs)
{
    onFirstFrame_ = false;
    gst_element_seek_simple(playbin_, GST_FORMAT_TIME,
                            GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                            qMax<qint64>(0, streamTimeNs));
    waitUntilSettled(5000);
}

void MediaPipeline::restart()
{
    streamEnd_->disarm();
    gst_element_set_state(playbin_, GST_STATE_READY);
    streamEnd_->reset();
    gst_element_set_state(playbin_, GST_STATE_PAUSED);
    waitUntilSettled(5000);
    onFirstFrame_ = true;
    // Going back to READY shuts the video sink down (playbin takes it to NULL), and it starts
    // again without its window: it would draw into none until given it again.
    giveWindowAgain();
    expose();
}

qint64 MediaPipeline::positionNs() const
{
    gint64 position = -1;
    if (!gst_element_query_position(playbin_, GST_FORMAT_TIME, &position))
        return -1;
    return position;
}

qint64 MediaPipeline::durationNs() const
{
    gint64 duration = -1;
    if (!gst_element_query_duration(playbin_, GST_FORMAT_TIME, &duration))
        return -1;
    return duration;
}

namespace {

// The bit rate that the tags of one stream of the playbin give, nominal or measured.
quint32 StreamBitRate(GstElement* playbin, const char* tagsSignal, int stream)
{
    GstTagList* tags = nullptr;
    g_signal_emit_by_name(playbin, tagsSignal, stream, &tags);
    if (!tags)
        return 0;
    guint rate = 0;
    if (!gst_tag_list_get_uint(tags, GST_TAG_BITRATE, &rate))
        gst_tag_list_get_uint(tags, GST_TAG_NOMINAL_BITRATE, &rate);
    gst_tag_list_unref(tags);
    return rate;
}

} // namespace

qint64 MediaPipeline::bitRate() const
{
    gint audio = 0, video = 0;
    g_object_get(playbin_, "n-audio", &audio, "n-video", &video, nullptr);
    qint64 rate = 0;
    if (audio > 0)
        rate += StreamBitRate(playbin_, "get-audio-tags", 0);
    if (video > 0)
        rate += StreamBitRate(playbin_, "get-video-tags", 0);
    return rate;
}

QSize MediaPipeline::videoSize() const
{
    gint streams = 0;
    g_object_get(playbin_, "n-video", &streams, nullptr);
    if (streams <= 0)
        return {};
    GstPad* pad = nullptr;
    g_signal_emit_by_name(playbin_, "get-video-pad", 0, &pad);
    if (!pad)
        return {};
    QSize size;
    if (GstCaps* caps = gst_pad_get_current_caps(pad)) {
        const GstStructure* s = gst_caps_get_structure(caps, 0);
        int width = 0, height = 0, parN = 1, parD = 1;
        gst_structure_get_int(s, "width", &width);
        gst_structure_get_int(s, "height", &height);
        gst_structure_get_fraction(s, "pixel-aspect-ratio", &parN, &parD);
        if (parD > 0)
            size = QSize(int(qint64(width) * parN / parD), height);
        gst_caps_unref(caps);
    }
    gst_object_unref(pad);
    return size;
}

QString MediaPipeline::errorText() const
{
    std::lock_guard lock(mutex_);
    return error_;
}

void MediaPipeline::setWindow(quintptr handle, QSize size)
{
    if (!overlay_)
        return;
    {
        std::lock_guard lock(mutex_);
        if (handle == windowHandle_ && size == windowSize_ && windowSettled_)
            return;
        windowHandle_ = handle;
        windowSize_ = size;
    }
    // A new window of the same size gets the picture drawn again (expose); only a new size,
    // or a stream just loaded, needs the paused picture scaled anew. (Scaled once more after
    // loading, a stream that is later scaled to another size while it plays renegotiates
    // reliably.)
    const bool rescaled = scaleFilter_ && (handle ? size : QSize()) != scaledSize_;
    const bool fresh = !windowSettled_;
    if (rescaled)
        updateScaledSize(handle ? size : QSize());
    GstState state = GST_STATE_NULL;
    gst_element_get_state(playbin_, &state, nullptr, 0);
    if (state == GST_STATE_NULL || loading_)
        return; // the sink asks for its window when it needs one
    windowSettled_ = true;
    gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(overlay_), handle);
    if (handle && size.isValid())
        gst_video_overlay_set_render_rectangle(GST_VIDEO_OVERLAY(overlay_), 0, 0, size.width(),
                                               size.height());
    if (scaleFilter_ && (rescaled || fresh) && state == GST_STATE_PAUSED && !halted_)
        refreshPausedFrame();
    expose();
}

void MediaPipeline::giveWindowAgain()
{
    quintptr handle = 0;
    QSize size;
    {
        std::lock_guard lock(mutex_);
        handle = windowHandle_;
        size = windowSize_;
    }
    if (!overlay_ || !handle)
        return;
    gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(overlay_), handle);
    if (size.isValid())
        gst_video_overlay_set_render_rectangle(GST_VIDEO_OVERLAY(overlay_), 0, 0, size.width(),
                                               size.height());
}

void MediaPipeline::expose()
{
    if (overlay_)
        gst_video_overlay_expose(GST_VIDEO_OVERLAY(overlay_));
}

QImage MediaPipeline::shownFrame(QSize size) const
{
    if (!overlay_ || size.isEmpty())
        return {};
    GstSample* sample = nullptr;
    g_object_get(overlay_, "last-sample", &sample, nullptr);
    if (!sample)
        return {};
    GstCaps* caps = gst_caps_new_simple(
        "video/x-raw", "format", G_TYPE_STRING, "BGRx", "width", G_TYPE_INT, size.width(), "height",
        G_TYPE_INT, size.height(), "pixel-aspect-ratio", GST_TYPE_FRACTION, 1, 1, nullptr);
    GError* error = nullptr;
    GstSample* scaled = gst_video_convert_sample(sample, caps, GST_SECOND, &error);
    gst_caps_unref(caps);
    gst_sample_unref(sample);
    g_clear_error(&error);
    if (!scaled)
        return {};
    QImage image;
    GstVideoInfo info;
    GstVideoFrame frame;
    if (gst_video_info_from_caps(&info, gst_sample_get_caps(scaled))
        && gst_video_frame_map(&frame, &info, gst_sample_get_buffer(scaled), GST_MAP_READ)) {
        image = QImage(static_cast<const uchar*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0)),
                       GST_VIDEO_FRAME_WIDTH(&frame), GST_VIDEO_FRAME_HEIGHT(&frame),
                       GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0), QImage::Format_RGB32)
                    .copy();
        gst_video_frame_unmap(&frame);
    }
    gst_sample_unref(scaled);
    return image;
}

// The picture is scaled to this size before a sink that cannot scale; an empty size keeps
// the natural size.
void MediaPipeline::updateScaledSize(QSize size)
{
    scaledSize_ = size;
    GstCaps* caps = size.isEmpty() ? gst_caps_new_any()
                                   : gst_caps_new_simple("video/x-raw", "width", G_TYPE_INT,
                                                         size.width(), "height", G_TYPE_INT,
                                                         size.height(), "pixel-aspect-ratio",
                                                         GST_TYPE_FRACTION, 1, 1, nullptr);
    g_object_set(scaleFilter_, "caps", caps, nullptr);
    gst_caps_unref(caps);
}

// A paused pipeline sends no new frame by itself: take the one shown again, so that it is
// scaled to the new size. On the first frame of a stream a plain seek lands there as well; an
// exact seek would make an MPEG program stream whose first picture comes late (0.54 s into
// Debian's xine-ui_logo.mpg) count its time from 0 again, and its picture would stand still
// that long once it plays.
void MediaPipeline::refreshPausedFrame()
{
    const qint64 position = positionNs();
    if (position < 0)
        return;
    const int exact = onFirstFrame_ ? 0 : GST_SEEK_FLAG_ACCURATE;
    gst_element_seek_simple(playbin_, GST_FORMAT_TIME, GstSeekFlags(GST_SEEK_FLAG_FLUSH | exact),
                            position);
    waitUntilSettled(5000);
}

void MediaPipeline::setGains(double left, double right)
{
    const double louder = qMax(left, right);
    g_object_set(playbin_, "volume", louder, nullptr);
    // The quieter channel loses the part of its gain that it lacks against the louder one.
    const float balance = louder > 0 ? float((right - left) / louder) : 0.0f;
    g_object_set(panorama_, "panorama", balance, nullptr);
}
