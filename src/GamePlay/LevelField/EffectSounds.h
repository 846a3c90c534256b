#pragma once

#include "Common/Resources/Resources.h"
#include "Common/Resources/SoundsManager.h"
#include "Common/Resources/SoundsResources.h"
#include "ZestrelGame.h"

#include <functional>

// Plays one effect picked from the sound catalogue, when sounds exist at all.
inline void PlayEffectSound(const std::function<std::shared_ptr<engine::Sound>(const SoundsResources&)>& pick)
{
    const auto sounds = ZestrelGame::SoundsManagerInstance();
    const auto resources = ZestrelGame::ResourcesInstance();
    if (sounds && resources && resources->SoundsResourcesInstance())
        sounds->PlayMP3SFX(pick(*resources->SoundsResourcesInstance()));
}
