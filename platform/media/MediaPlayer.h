#pragma once
// A media player: plays one media file at a time, with the commands and properties that the
// programs' hidden players use. Video is drawn into a display window (any widget), scaled
// into a display rectangle; sound goes to the program's output at the program's volume
// (SoundVolume.h).
//
// Every command returns when it has taken effect. The commands open, pause, stop, rewind
// and close are each followed by one notification; play is followed by one when the file
// has played to its end. Notifications arrive on the window thread, from the event loop,
// after the command that caused them has returned, and carry the mode and position at that
// moment: the end of play shows the mode Playing and a position equal to the length, which
// no other notification does. A player that has reached the end stays there, in the mode
// Playing, until the next command. The end of play of an item with a picture is reported a
// few milliseconds before the picture runs out, so that a player started from the
// notification takes over without a gap; its sound plays out even when the player is closed
// or opened again then. The end of sound alone is reported once its last sample has played.
// Sound and picture keep time by the sound output's clock; an item that waited paused (opened
// ahead of its time, or paused) starts at once when played, and an output whose sound server
// stalled under it is renewed where it stands, so that its clock is on the card again.
//
// Set the environment variable MEDIA_PLAYER_OUTPUT=fake (or pass MediaOutput::Fake) to play
// into sinks that keep the clock but need neither screen nor sound card: the files still
// play in real time.
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <atomic>
#include <memory>
#include <stdexcept>

class MediaPipeline;
class MediaStillPicture;
class MediaVideoSurface;
class QTimer;
typedef struct _GstElement GstElement;

enum class MediaMode { NotReady, Open, Playing, Paused, Stopped };
enum class MediaTimeFormat { Milliseconds };
enum class MediaOutput { FromEnvironment, System, Fake };

struct MediaNotification {
    bool failed = false; // playback stopped on an error (see MediaPlayer::errorText)
    MediaMode mode = MediaMode::NotReady;
    qint64 position = 0; // ms
};

// A file that cannot be opened: its name and the reason.
class MediaError : public std::runtime_error {
public:
    MediaError(const QString& fileName, const QString& reason);
    QString fileName() const { return fileName_; }
    QString reason() const { return reason_; }

private:
    QString fileName_;
    QString reason_;
};

class MediaPlayer : public QObject {
    Q_OBJECT
public:
    explicit MediaPlayer(QObject* parent = nullptr);
    explicit MediaPlayer(MediaOutput output, QObject* parent = nullptr);
    ~MediaPlayer() override;

    void setFileName(const QString& fileName) { fileName_ = fileName; }
    QString fileName() const { return fileName_; }

    // Opens the file named by fileName() (closing the one open before), paused on its first
    // frame at position 0. Throws MediaError when the file is missing or cannot be decoded;
    // the player is closed then. A ".cda" file plays the CD track that it names.
    void open();
    // Opens the file as open() does, but returns at once, so that the window thread goes on
    // while the stream reaches its first frame and its length is read: for an item opened
    // ahead of its time. What is wrong with the file name throws at once, as open() does;
    // the player shows the mode Open at once, and the notification of open follows. Until
    // the stream is ready, position() is 0 and length() and hasVideo() tell nothing yet
    // (0, false); a command that needs the stream (play, rewind, setPosition) waits for it.
    // A file found not to play while nothing needs it closes the player, with a failed
    // notification (the mode NotReady); one found when a command needs it leaves the player
    // in its mode, and play then stops at once with a failed notification, as a stream that
    // breaks does. errorText() tells why.
    void openInBackground();
    bool opening() const { return opening_ != nullptr; } // the stream is not ready yet
    void close(); // stops at once; nothing happens when no file is open
    // The commands below throw MediaError when no file is open.
    void play(); // from the current position
    void pause();
    void stop();                 // holds the current position
    void rewind();               // back to the start
    void setPosition(qint64 ms); // stops a player that was playing, as rewind does

    qint64 position() const; // ms from the first frame; 0 when closed
    qint64 length() const;   // ms; 0 when closed
    MediaMode mode() const { return mode_; }
    bool hasVideo() const { return videoSize_.isValid(); }
    QString errorText() const; // why playback stopped with a failed notification

    void setTimeFormat(MediaTimeFormat format) { timeFormat_ = format; }
    MediaTimeFormat timeFormat() const { return timeFormat_; }

    // The widget the video is drawn into, and where in it; the player can move to another
    // window at any time, also while playing. Without a display window the video shows in a
    // window of its own. An empty rectangle means the picture's natural size at (0, 0).
    void setDisplay(QWidget* window);
    QWidget* display() const { return display_; }
    void setDisplayRect(const QRect& rect);
    // Both at once: a picture that has to be scaled for its window is scaled only once.
    void setDisplay(QWidget* window, const QRect& rect);
    QRect displayRect() const { return displayRect_; }
    // The window and rectangle that the player will be given next with setDisplay (a play
    // window, while the player waits in a preview). Until then the sink already draws for
    // it, hidden, and the display window shows a copy of the picture, so that the move
    // itself scales nothing. nullptr: no such window.
    void setNextDisplay(QWidget* window, const QRect& rect);
    QWidget* nextDisplay() const { return nextDisplay_; }

    // For diagnostics and benchmarks: the GStreamer playbin of this player.
    GstElement* pipeline() const;

signals:
    void notify(const MediaNotification& notification);

private:
    // How long a file may take to reach its first frame, opened at once or in the background.
    static constexpr int kOpenTimeoutMs = 15000;

    void onPipelineEvent(quint64 session, int event);
    void startOpening();
    qint64 readStream();
    void checkOpening();
    void awaitOpening();
    void readLength();
    void finishOpening(qint64 length);
    void failOpening(const QString& reason);
    void giveUpOpening(const QString& reason);
    void dropOpening();
    void postNotification(bool failed = false);
    void requireOpen(const char* command) const;
    void seekTo(qint64 ms);
    void closePipeline();
    void applyVolume(quint32 volume);
    void attachSurface();
    void placeSurface();
    void dropSurface();
    QRect surfaceRect() const;
    void onSurfaceDestroyed(MediaVideoSurface* surface);
    bool waitsForNextDisplay() const;
    void placeStill(bool shown);

    bool fakeVideo_ = false;
    bool nativeWindows_ = false;
    std::unique_ptr<MediaPipeline> pipeline_;
    struct Opening;
    std::shared_ptr<Opening> opening_; // a background open that is not done yet
    QTimer* lookIn_ = nullptr;         // looks in on it from the event loop
    bool unplayable_ = false;          // a background open failed: play stops at once
    QString openFailure_;              // why a background open failed
    QString fileName_;
    MediaMode mode_ = MediaMode::NotReady;
    MediaTimeFormat timeFormat_ = MediaTimeFormat::Milliseconds;
    qint64 origin_ = 0; // stream time of the first frame, ns
    qint64 length_ = 0; // ms
    bool atEnd_ = false;
    QSize videoSize_;
    QPointer<QWidget> display_;
    QRect displayRect_;
    QPointer<QWidget> nextDisplay_;
    QRect nextRect_;
    QPointer<MediaStillPicture> still_;          // child of display_ while waiting for nextDisplay_
    MediaVideoSurface* surface_ = nullptr;       // child of display_, deleted with it
    std::unique_ptr<MediaVideoSurface> parking_; // hidden; holds the video when display_ goes
    std::atomic<quint64> session_{0};            // events of an older stream are dropped
};

Q_DECLARE_METATYPE(MediaNotification)
