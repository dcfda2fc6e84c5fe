#include "MediaPlayer.h"

#include "CdaFile.h"
#include "InterfaceLanguage.h"
#include "MediaLength.h"
#include "MediaPipeline.h"
#include "MediaStillPicture.h"
#include "MediaVideoSurface.h"
#include "SoundVolume.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace {

constexpr qint64 kNsPerMs = 1000000;

MediaOutput ChosenOutput(MediaOutput output)
{
    if (output != MediaOutput::FromEnvironment)
        return output;
    return qEnvironmentVariable("MEDIA_PLAYER_OUTPUT")
                       .compare(QLatin1String("fake"), Qt::CaseInsensitive)
                   == 0
               ? MediaOutput::Fake
               : MediaOutput::System;
}

// What GStreamer opens for a file: the CD track that a ".cda" file names, otherwise the file.
QString StreamUri(const QString& fileName)
{
    if (fileName.isEmpty())
        throw MediaError(fileName, LayerText("no file name is set"));
    const QFileInfo info(fileName);
    if (!info.exists())
        throw MediaError(fileName, LayerText("the file does not exist"));
    if (!info.isFile())
        throw MediaError(fileName, LayerText("not a file"));
    if (IsCdaFileName(fileName)) {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            throw MediaError(fileName, file.errorString());
        const std::optional<int> track = CdaTrackNumber(file.read(4096));
        if (!track)
            throw MediaError(fileName, LayerText("not a CD track file"));
        return QStringLiteral("cdda://%1").arg(*track);
    }
    return QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded);
}

} // namespace

MediaError::MediaError(const QString& fileName, const QString& reason)
    : std::runtime_error(LayerText("%1: %2").arg(fileName, reason).toStdString()),
      fileName_(fileName),
      reason_(reason)
{
}

MediaPlayer::MediaPlayer(QObject* parent) : MediaPlayer(MediaOutput::FromEnvironment, parent)
{
}

MediaPlayer::MediaPlayer(MediaOutput output, QObject* parent) : QObject(parent)
{
    qRegisterMetaType<MediaNotification>();
    const bool fake = ChosenOutput(output) == MediaOutput::Fake;
    // Video needs windows of the window system; headless (offscreen) runs keep the clock only.
    nativeWindows_ = !fake && QGuiApplication::platformName() == QLatin1String("xcb");
    pipeline_ = std::make_unique<MediaPipeline>(
        MediaSinkChoice{fake, !nativeWindows_}, [this](MediaPipeline::Event event) {
            const quint64 session = session_.load();
            QMetaObject::invokeMethod(
                this, [this, session, event] { onPipelineEvent(session, int(event)); },
                Qt::QueuedConnection);
        });
    applyVolume(waveOutGetVolume());
    connect(&SoundVolume::instance(), &SoundVolume::changed, this, &MediaPlayer::applyVolume);
}

MediaPlayer::~MediaPlayer()
{
    pipeline_.reset(); // the streaming threads end before anything they use goes
    delete still_.data();
    if (surface_) {
        surface_->setExposeHandler({});
        surface_->setDestroyHandler({});
        delete surface_;
    }
}

GstElement* MediaPlayer::pipeline() const
{
    return pipeline_->playbin();
}

void MediaPlayer::open()
{
    if (mode_ != MediaMode::NotReady) {
        closePipeline();
        pipeline_->unload();
    }
    startOpening();
    const QString failure = pipeline_->waitUntilSettled(kOpenTimeoutMs);
    ++session_;
    if (!failure.isEmpty()) {
        pipeline_->unload();
        placeSurface();
        throw MediaError(fileName_, failure);
    }
    const qint64 streamMs = readStream();
    length_ = MediaFileLengthMs(fileName_, streamMs, pipeline_->bitRate());
    mode_ = MediaMode::Open;
    placeSurface();
    postNotification();
}

// Closes what was open and begins to load the file, paused on its first frame; the stream
// before it is unloaded on the pipeline's own thread.
void MediaPlayer::startOpening()
{
    if (mode_ != MediaMode::NotReady)
        closePipeline();
    dropOpening();
    const QString uri = StreamUri(fileName_);
    attachSurface();
    atEnd_ = false;
    pipeline_->startLoad(uri);
}

// What GStreamer tells of the stream once its first frame is ready; its length in ms (from
// the first frame), or -1 when it knows none.
qint64 MediaPlayer::readStream()
{
    // Some streams (MPEG program streams) do not start at time 0: their first frame is 0 here.
    origin_ = qMax<qint64>(0, pipeline_->positionNs());
    videoSize_ = pipeline_->videoSize();
    const qint64 duration = pipeline_->durationNs();
    return duration > origin_ ? (duration - origin_) / kNsPerMs : -1;
}

// The player stops at once; the pipeline lets go of the stream once the window thread is
// free again (or at the next open), so that what the caller does next, such as starting
// another player, does not wait for the streaming threads to end.
void MediaPlayer::close()
{
    if (mode_ == MediaMode::NotReady)
        return;
    closePipeline();
    postNotification();
    const quint64 session = session_.load();
    QMetaObject::invokeMethod(
        this,
        [this, session] {
            if (session == session_.load())
                pipeline_->unloadInBackground();
        },
        Qt::QueuedConnection);
}

void MediaPlayer::closePipeline()
{
    dropOpening();
    pipeline_->halt();
    ++session_;
    mode_ = MediaMode::NotReady;
    atEnd_ = false;
    origin_ = 0;
    length_ = 0;
    videoSize_ = {};
    placeSurface();
}

void MediaPlayer::play()
{
    requireOpen("play");
    awaitOpening();
    if (unplayable_) {
        mode_ = MediaMode::Stopped;
        postNotification(true);
        return;
    }
    mode_ = MediaMode::Playing;
    if (atEnd_) {
        postNotification(); // nothing is left to play: it has ended again
        return;
    }
    pipeline_->play();
}

void MediaPlayer::pause()
{
    requireOpen("pause");
    if (mode_ == MediaMode::Playing)
        pipeline_->pause();
    mode_ = MediaMode::Paused;
    postNotification();
}

void MediaPlayer::stop()
{
    requireOpen("stop");
    if (mode_ == MediaMode::Playing)
        pipeline_->pause();
    mode_ = MediaMode::Stopped;
    postNotification();
}

void MediaPlayer::rewind()
{
    requireOpen("rewind");
    seekTo(0);
    postNotification();
}

void MediaPlayer::setPosition(qint64 ms)
{
    requireOpen("set the position of");
    seekTo(ms);
}

void MediaPlayer::seekTo(qint64 ms)
{
    awaitOpening();
    if (unplayable_)
        return;
    if (mode_ == MediaMode::Playing) {
        pipeline_->pause();
        mode_ = MediaMode::Stopped;
    }
    ms = qBound<qint64>(0, ms, length_);
    if (ms == 0)
        pipeline_->restart();
    else
        pipeline_->seek(origin_ + ms * kNsPerMs);
    ++session_; // an end reported before the seek no longer holds
    atEnd_ = false;
    if (waitsForNextDisplay())
        placeSurface(); // the copy of the picture follows
}

qint64 MediaPlayer::position() const
{
    if (mode_ == MediaMode::NotReady || opening_ || unplayable_)
        return 0;
    if (atEnd_)
        return length_;
    const qint64 position = pipeline_->positionNs();
    if (position < 0)
        return 0;
    return qBound<qint64>(0, (position - origin_) / kNsPerMs, length_);
}

qint64 MediaPlayer::length() const
{
    return length_;
}

QString MediaPlayer::errorText() const
{
    if (!openFailure_.isEmpty())
        return openFailure_;
    return pipeline_->errorText();
}

void MediaPlayer::requireOpen(const char* command) const
{
    if (mode_ == MediaMode::NotReady)
        throw MediaError(
            fileName_,
            LayerText("cannot %1 a player with no file open").arg(QLatin1String(command)));
}

// The notification of a command, delivered once the command has returned.
void MediaPlayer::postNotification(bool failed)
{
    const MediaNotification notification{failed, mode_, position()};
    QMetaObject::invokeMethod(
        this, [this, notification] { emit notify(notification); }, Qt::QueuedConnection);
}

void MediaPlayer::onPipelineEvent(quint64 session, int event)
{
    if (session != session_.load() || mode_ == MediaMode::NotReady || unplayable_)
        return;
    if (opening_) {
        checkOpening(); // an error while it opens: the open fails
        return;
    }
    if (MediaPipeline::Event(event) == MediaPipeline::Event::SoundStalled) {
        // Its sound output is renewed where it stands, which puts its clock back on the card.
        if (mode_ == MediaMode::Playing && !atEnd_) {
            pipeline_->pause();
            pipeline_->play();
        }
        return;
    }
    if (MediaPipeline::Event(event) == MediaPipeline::Event::EndOfStream) {
        if (atEnd_)
            return;
        atEnd_ = true;
        if (mode_ == MediaMode::Playing)
            emit notify({false, mode_, length_});
        return;
    }
    // The stream broke while playing: the player stops where it was.
    const qint64 at = position();
    mode_ = MediaMode::Stopped;
    emit notify({true, mode_, at});
}

void MediaPlayer::applyVolume(quint32 volume)
{
    const ChannelGains gains = ChannelGainsOf(volume);
    pipeline_->setGains(gains.left, gains.right);
}
