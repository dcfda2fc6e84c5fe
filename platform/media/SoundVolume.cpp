/*
 * Thin free functions over the process-wide SoundVolume instance; setVolume emits changed only
 * when the value really differs.
 */
#include "SoundVolume.h"

quint32 waveOutGetVolume()
{
    return SoundVolume::instance().volume();
}

void waveOutSetVolume(quint32 volume)
{
    SoundVolume::instance().setVolume(volume);
}

ChannelGains ChannelGainsOf(quint32 volume)
{
    // Low word is left, high word right: 0x0000FFFF gives left 1.0 and right 0.0.
    return {double(volume & 0xFFFFu) / 0xFFFF, double(volume >> 16) / 0xFFFF};
}

SoundVolume& SoundVolume::instance()
{
    static SoundVolume volume;
    return volume;
}

void SoundVolume::setVolume(quint32 volume)
{
    if (volume == volume_)
        return;
    volume_ = volume;
    emit changed(volume);
}
