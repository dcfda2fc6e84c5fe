#include "MediaPipeline.h"

#include "BinElements.h"
#include "InterfaceLanguage.h"
#include "MediaExactSeek.h"
#include "MediaPauseTail.h"
#include "MediaSoundFlowWatch.h"
#include "MediaStateWorker.h"
#include "MediaStreamEnd.h"
#include "ThreadMemory.h"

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

// How long before the sinks reach the end of a stream with a picture it is reported: time
// enough for the window thread to take the notification and start the next stream, whose first
// frame then follows the last one of this stream at the usual interval (a real video sink
// under a sound server takes about 9 ms on a busy machine from the report to the next
// stream's frame, a few more when its sound output is renewed first).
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

// Whether a sound output keeps a clock of its own (a sound card, a sound server's stream),
// which the pipeline then runs on.
bool HasOwnClock(GstElement* output)
{
    return AnyElementIn(output, [](GstElement* element) {
        return GST_OBJECT_FLAG_IS_SET(element, GST_ELEMENT_FLAG_PROVIDE_CLOCK);
    });
}

// How long the sound output may still play what it holds once the end was reported ahead of
// it, before its stream is torn down anyway.
constexpr int kTailWaitMs = 250;

// A sink with a mute of its own (a sound server's stream): muting there is heard at once,
// where the volume element before it still lets through what the output holds.
bool HasMute(GstElement* element)
{
    return GST_OBJECT_FLAG_IS_SET(element, GST_ELEMENT_FLAG_SINK)
           && g_object_class_find_property(G_OBJECT_GET_CLASS(element), "mute");
}

void MuteSinks(GstElement* output, bool mute)
{
    AnyElementIn(output, [mute](GstElement* element) {
        if (HasMute(element))
            g_object_set(element, "mute", mute, nullptr);
        return false;
    });
}

// Every sound output sink made afresh (one a stream) starts muted when the program is.
void OnDeepElementAdded(GstBin*, GstBin*, GstElement* element, gpointer muted)
{
    if (HasMute(element) && static_cast<std::atomic<bool>*>(muted)->load())
        g_object_set(element, "mute", TRUE, nullptr);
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

} // namespace

MediaPipeline::MediaPipeline(MediaSinkChoice sinks, EventHandler onEvent)
    : onEvent_(std::move(onEvent))
{
    static const bool initialised = [] {
        LimitThreadMemory(); // again, for a program that did not limit it in main()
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
    // The program's volume is set on that element directly: playbin would hand its own volume
    // to the sound server's stream, which a new stream (every item, and a sound output opened
    // afresh before it plays) starts again at full volume.
    volume_ = Make("volume");
    audioSink_ = audioSink =
        Chain({Make("audioconvert"), panorama_, volume_, Make("audioconvert"), audioSink});

    g_signal_connect(audioSink, "deep-element-added", G_CALLBACK(OnDeepElementAdded), &muted_);

    stateWorker_ = std::make_unique<MediaStateWorker>();
    pauseTail_ = std::make_unique<MediaPauseTail>();
    // Ahead of the end's watch: that one is to see the segments as the sinks take them.
    exactSeek_ = std::make_unique<MediaExactSeek>(std::initializer_list{audioSink, videoSink_});
    streamEnd_ = std::make_unique<MediaStreamEnd>(
        [this] {
            {
                std::lock_guard lock(endMutex_);
                endReported_ = true;
            }
            onEvent_(Event::EndOfStream);
        },
        kEndLeadNs);
    // Sound alone ends when the output has played its last sample (the sink's own end of
    // stream): whatever follows starts after it, so that nothing of it is cut. A picture is
    // taken over ahead of its end, so that the next picture follows without a gap.
    streamEnd_->watch(audioSink, MediaStreamEnd::AtItsEnd);
    streamEnd_->watch(videoSink_, MediaStreamEnd::Ahead);
    g_object_set(playbin_, "audio-sink", audioSink, "video-sink", videoSink_, nullptr);
    g_signal_connect(playbin_, "element-setup", G_CALLBACK(OnElementSetup), &synthesizes_);
    if (!sinks.fakeAudio)
        soundFlow_ = std::make_unique<MediaSoundFlowWatch>(
            audioSink, [this] { onEvent_(Event::SoundStalled); });

    GstBus* bus = gst_element_get_bus(playbin_);
    gst_bus_set_sync_handler(bus, OnBusMessage, this, nullptr);
    gst_object_unref(bus);
}

MediaPipeline::~MediaPipeline()
{
    stateWorker_.reset();
    streamEnd_.reset();
    gst_element_set_state(playbin_, GST_STATE_NULL);
    exactSeek_.reset();
    soundFlow_.reset();
    GstBus* bus = gst_element_get_bus(playbin_);
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    gst_object_unref(playbin_);
}

void MediaPipeline::handleBusMessage(GstMessage* message)
{
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) {
        std::lock_guard lock(endMutex_);
        sinksEnded_ = true;
        endChanged_.notify_all();
    }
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
    pauseTail_->forget();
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
        letTailPlayOut();
        gst_element_set_state(playbin_, GST_STATE_NULL);
        forgetEnd();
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
    pauseTail_->forget();
    loading_ = false;
    streamEnd_->disarm();
    gst_element_set_state(playbin_, GST_STATE_NULL);
    forgetEnd();
    ReturnFreedMemory(synthesizes_);
    halted_ = false;
}

void MediaPipeline::unloadInBackground()
{
    stateWorker_->cancel();
    pauseTail_->forget();
    loading_ = false;
    streamEnd_->disarm();
    halted_ = false;
    stateWorker_->post([this] {
        letTailPlayOut();
        gst_element_set_state(playbin_, GST_STATE_NULL);
        forgetEnd();
        ReturnFreedMemory(synthesizes_);
    });
}

void MediaPipeline::halt()
{
    stateWorker_->cancel();
    pauseTail_->forget();
    loading_ = false;
    streamEnd_->disarm();
    halted_ = true;
    {
        // A stream whose end was reported ahead of it still plays what is left of its sound;
        // it is torn down once that has been heard.
        std::lock_guard lock(endMutex_);
        tailPlaying_ = endReported_ && !sinksEnded_;
        if (tailPlaying_)
            return;
    }
    gst_element_set_state(playbin_, GST_STATE_PAUSED);
}

// On the state worker, before the stream is torn down.
void MediaPipeline::letTailPlayOut()
{
    std::unique_lock lock(endMutex_);
    if (tailPlaying_)
        endChanged_.wait_for(lock, std::chrono::milliseconds(kTailWaitMs),
                             [this] { return sinksEnded_; });
}

void MediaPipeline::forgetEnd()
{
    std::lock_guard lock(endMutex_);
    endReported_ = sinksEnded_ = tailPlaying_ = false;
}

void MediaPipeline::play()
{
    const bool fromStart = onFirstFrame_;
    onFirstFrame_ = false;
    renewSoundOutput(fromStart);
    pauseTail_->forget();
    gst_element_set_state(playbin_, GST_STATE_PLAYING);
    streamEnd_->arm(playbin_);
    if (soundFlow_)
        soundFlow_->start(HasOwnClock(audioSink_));
}

// A sound output with a clock of its own (a sound server's stream) that waited paused, from
// the open or from a pause, would start its sound and picture as late as it waited: its
// stream's clock runs on while the stream waits corked. Just before it plays, it therefore
// gets a fresh stream (the output shut and opened again: through NULL, for through READY alone
// the output's clock would keep the old stream's time and hold the picture until the new
// stream caught up with it), and the pipeline takes its frames again where it stands: a plain
// seek on the first frame, which an MPEG program stream whose first picture comes late would
// otherwise wait for, an exact one elsewhere. After a pause that is where the card's sound
// ended: a card that cannot take back what it held played on after the pause
// (MediaPauseTail), and that is not to be heard again. The picture skips as far, so that it
// stays with the sound.
void MediaPipeline::renewSoundOutput(bool fromStart)
{
    if (halted_ || !HasOwnClock(audioSink_))
        return;
    GstState state = GST_STATE_NULL;
    if (gst_element_get_state(playbin_, &state, nullptr, 0) != GST_STATE_CHANGE_SUCCESS
        || state != GST_STATE_PAUSED)
        return;
    GstPad* pad = gst_element_get_static_pad(audioSink_, "sink");
    const bool sounds = pad && gst_pad_is_linked(pad);
    if (pad)
        gst_object_unref(pad);
    qint64 position = fromStart ? 0 : positionNs();
    if (!sounds || position < 0)
        return;
    if (!fromStart) {
        position += pauseTail_->heardAfterPause();
        const qint64 duration = durationNs();
        if (duration > 0)
            position = qMin(position, duration);
    }
    gst_element_set_locked_state(audioSink_, TRUE);
    gst_element_set_state(audioSink_, GST_STATE_NULL);
    gst_element_set_locked_state(audioSink_, FALSE);
    gst_element_sync_state_with_parent(audioSink_);
    forgetEnd();
    if (fromStart)
        gst_element_seek_simple(playbin_, GST_FORMAT_TIME, GST_SEEK_FLAG_FLUSH, 0);
    else
        exactSeek_->seek(playbin_, position);
    waitUntilSettled(5000);
}

void MediaPipeline::pause()
{
    streamEnd_->disarm();
    pauseTail_->notePause(audioSink_);
    gst_element_set_state(playbin_, GST_STATE_PAUSED);
    waitUntilSettled(5000);
    pauseTail_->notePaused();
}

void MediaPipeline::seek(qint64 streamTimeNs)
{
    onFirstFrame_ = false;
    pauseTail_->forget();
    exactSeek_->seek(playbin_, streamTimeNs);
    forgetEnd();
    waitUntilSettled(5000);
}

void MediaPipeline::restart()
{
    if (onFirstFrame_ && !halted_)
        return; // it stands there already
    streamEnd_->disarm();
    pauseTail_->forget();
    gst_element_set_state(playbin_, GST_STATE_READY);
    forgetEnd();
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
    if (onFirstFrame_)
        gst_element_seek_simple(playbin_, GST_FORMAT_TIME, GST_SEEK_FLAG_FLUSH, position);
    else
        exactSeek_->seek(playbin_, position);
    waitUntilSettled(5000);
}

void MediaPipeline::setGains(double left, double right)
{
    const double louder = qMax(left, right);
    g_object_set(volume_, "volume", louder, nullptr);
    if (muted_.exchange(louder <= 0) != (louder <= 0))
        MuteSinks(audioSink_, louder <= 0);
    // The quieter channel loses the part of its gain that it lacks against the louder one.
    const float balance = louder > 0 ? float((right - left) / louder) : 0.0f;
    g_object_set(panorama_, "panorama", balance, nullptr);
}
