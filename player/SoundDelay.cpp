#include "SoundDelay.h"

#include "MediaPlayer.h"

#include <QTimer>
#include <algorithm>

namespace {
// When the started item is looked at: past the longest delay, so that it sounds by then.
constexpr int kLookAfterMs = kLongestDelayMs + 200;
} // namespace

int StartAheadMs(const std::vector<int>& delays)
{
    if (delays.empty())
        return 0;
    std::vector<int> last(delays.end() - std::min<size_t>(delays.size(), kDelaysKept),
                          delays.end());
    std::sort(last.begin(), last.end());
    return std::clamp(last[last.size() / 2], 0, kLongestDelayMs);
}

SoundDelay::SoundDelay(QObject* parent) : QObject(parent), look_(new QTimer(this))
{
    look_->setSingleShot(true);
    look_->setInterval(kLookAfterMs);
    connect(look_, &QTimer::timeout, this, &SoundDelay::measure);
}

void SoundDelay::aboutToPlay(MediaPlayer* player)
{
    player_ = player;
    fromMs_ = player->position();
    since_.start();
    look_->start();
}

// An item that ended, was paused, moved or closed meanwhile (its position then tells nothing),
// or that has no sound (it keeps time by the system clock then, and starts at once), gives no
// measure.
void SoundDelay::measure()
{
    if (!player_ || player_->mode() != MediaMode::Playing)
        return;
    const qint64 played = player_->position() - fromMs_;
    const qint64 elapsed = since_.elapsed();
    if (played <= 0 || played >= player_->length() - fromMs_ || elapsed > 2 * kLookAfterMs)
        return;
    const qint64 delay = elapsed - played;
    if (delay < 0 || delay > kLongestDelayMs)
        return;
    delays_.push_back(int(delay));
    if (delays_.size() > kDelaysKept)
        delays_.erase(delays_.begin());
    emit measured();
}
