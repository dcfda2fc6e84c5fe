// Opening a file in the background: the stream reaches its first frame on GStreamer's
// threads and its length is read from the file on a worker thread, while the window thread
// only looks in now and then. A command that needs the stream before that waits for it.
#include "MediaLength.h"
#include "MediaPipeline.h"
#include "MediaPlayer.h"

#include <QElapsedTimer>
#include <QThreadPool>
#include <QTimer>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace {

constexpr int kLookInMs = 10;

// The length of a file, read on a worker thread. Reading an MPEG file's time stamps or an
// MP3 file's frames can take long on a slow disk; the window thread must not wait for it.
class LengthReading {
public:
    static std::shared_ptr<LengthReading> start(const QString& fileName, qint64 streamMs,
                                                qint64 bitRate)
    {
        auto reading = std::make_shared<LengthReading>();
        QThreadPool::globalInstance()->start([reading, fileName, streamMs, bitRate] {
            const qint64 length = MediaFileLengthMs(fileName, streamMs, bitRate);
            std::lock_guard lock(reading->mutex_);
            reading->length_ = length;
            reading->done_.notify_all();
        });
        return reading;
    }
    std::optional<qint64> length() const
    {
        std::lock_guard lock(mutex_);
        return length_;
    }
    qint64 waitForLength() const
    {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return length_.has_value(); });
        return *length_;
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable done_;
    std::optional<qint64> length_;
};

} // namespace

struct MediaPlayer::Opening {
    QElapsedTimer since;
    std::shared_ptr<LengthReading> reading; // once the first frame is ready
};

void MediaPlayer::openInBackground()
{
    startOpening();
    ++session_;
    opening_ = std::make_shared<Opening>();
    opening_->since.start();
    if (!lookIn_) {
        lookIn_ = new QTimer(this);
        lookIn_->setInterval(kLookInMs);
        connect(lookIn_, &QTimer::timeout, this, &MediaPlayer::checkOpening);
    }
    lookIn_->start();
    mode_ = MediaMode::Open;
    postNotification();
}

// Looks in from the event loop: the first frame ready, then the length read.
void MediaPlayer::checkOpening()
{
    if (!opening_)
        return;
    if (!opening_->reading) {
        const std::optional<QString> settled = pipeline_->settling();
        if (!settled) {
            if (opening_->since.elapsed() > kOpenTimeoutMs)
                giveUpOpening(MediaPipeline::notReadyWithin(kOpenTimeoutMs));
            return;
        }
        if (!settled->isEmpty()) {
            giveUpOpening(*settled);
            return;
        }
        readLength();
    }
    if (const std::optional<qint64> length = opening_->reading->length())
        finishOpening(*length);
}

// A command needs the stream now.
void MediaPlayer::awaitOpening()
{
    if (!opening_)
        return;
    if (!opening_->reading) {
        const int left = int(qMax<qint64>(0, kOpenTimeoutMs - opening_->since.elapsed()));
        const QString failure = pipeline_->waitUntilSettled(left);
        if (!failure.isEmpty()) {
            failOpening(failure);
            return;
        }
        readLength();
    }
    finishOpening(opening_->reading->waitForLength());
}

// The first frame is ready: what GStreamer knows of the stream now, the rest from the file.
void MediaPlayer::readLength()
{
    const qint64 streamMs = readStream();
    opening_->reading = LengthReading::start(fileName_, streamMs, pipeline_->bitRate());
}

void MediaPlayer::finishOpening(qint64 length)
{
    length_ = length;
    opening_.reset();
    lookIn_->stop();
    placeSurface();
}

// The file does not play, and nothing needs it yet: the player closes, as a failed open()
// leaves it, and tells so with a failed notification.
void MediaPlayer::giveUpOpening(const QString& reason)
{
    closePipeline();
    pipeline_->unloadInBackground();
    openFailure_ = reason;
    postNotification(true);
}

// The file does not play, and a command needs it now: the player keeps its mode, and plays
// nothing.
void MediaPlayer::failOpening(const QString& reason)
{
    opening_.reset();
    lookIn_->stop();
    pipeline_->unloadInBackground();
    unplayable_ = true;
    openFailure_ = reason;
    origin_ = 0;
    length_ = 0;
    videoSize_ = {};
    placeSurface();
}

// Forgets a background open, done or not, before the player closes or opens again. A length
// still being read is dropped when it comes.
void MediaPlayer::dropOpening()
{
    opening_.reset();
    if (lookIn_)
        lookIn_->stop();
    unplayable_ = false;
    openFailure_.clear();
}
