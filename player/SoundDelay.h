#pragma once
// How long after a player is started its sound begins at the sound output: the time the
// output takes to open a fresh stream and to play out what its buffer holds before it. A card
// or server with a long buffer puts hundreds of milliseconds between the command and the first
// sound (and picture: they keep time together), so that a timed item started at its begin
// time would be heard that much late. The schedule therefore starts its items that much early.
//
// Measured on the items the schedule starts: a while after the start, the time since the
// command less the stream time played since tells when the item began to sound. The estimate
// is the median of the last few measures (one output, one buffer: they differ by a few
// milliseconds), 0 before the first.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <vector>

class MediaPlayer;
class QTimer;

// The start ahead for measured delays, latest last: the median of the last kDelaysKept, within
// 0 and kLongestDelayMs; 0 without a measure.
constexpr int kDelaysKept = 5;
constexpr int kLongestDelayMs = 1000;
int StartAheadMs(const std::vector<int>& delays);

class SoundDelay : public QObject {
    Q_OBJECT
public:
    explicit SoundDelay(QObject* parent = nullptr);
    // Call just before the player is told to play: it is measured a moment later, as long as
    // it plays on undisturbed.
    void aboutToPlay(MediaPlayer* player);
    // How much ahead of its time to start an item.
    int startAheadMs() const { return StartAheadMs(delays_); }

signals:
    void measured(); // startAheadMs() may have changed

private:
    void measure();

    QPointer<MediaPlayer> player_;
    QElapsedTimer since_;
    qint64 fromMs_ = 0;
    QTimer* look_;
    std::vector<int> delays_;
};
