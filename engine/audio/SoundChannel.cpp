/*
 * Passes requests on to the mixer by play id through a weak reference, so once the mixer is gone
 * stopping has no effect and playing() is false.
 */
#include "engine/audio/SoundChannel.h"

#include "engine/audio/AudioMixer.h"

#include <algorithm>

namespace engine {

void SoundChannel::stop()
{
    if (auto mixer = mixer_.lock())
        mixer->stop(playId_);
}

void SoundChannel::setVolume(double volume)
{
    volume_ = std::clamp(volume, 0.0, 1.0);
    if (auto mixer = mixer_.lock())
        mixer->setVolume(playId_, volume_);
}

bool SoundChannel::playing() const
{
    auto mixer = mixer_.lock();
    return mixer && mixer->playing(playId_);
}

} // namespace engine
