#pragma once
// The program's own sound output volume, as one 32-bit value: the left channel in the low
// word and the right channel in the high word, 0 silent and 0xFFFF full on each. It starts
// at full volume on both channels and applies to every media player of the process, those
// open now and those opened later.
#include <QObject>

quint32 waveOutGetVolume();
void waveOutSetVolume(quint32 volume);

// The gain of each channel, 0.0 to 1.0, for a 32-bit volume value.
struct ChannelGains {
    double left;
    double right;
};
ChannelGains ChannelGainsOf(quint32 volume);

// The process-wide holder of the volume, to which players listen.
class SoundVolume : public QObject {
    Q_OBJECT
public:
    static SoundVolume& instance();
    quint32 volume() const { return volume_; }
    void setVolume(quint32 volume);
signals:
    void changed(quint32 volume);

private:
    SoundVolume() = default;
    quint32 volume_ = 0xFFFFFFFFu;
};
