#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/SoundDelayer/DelayedSoundProperties.h"
#include "engine/anim/Animatable.h"

namespace engine {
class Sound;
}

// Thins out sounds that many pieces start in the same few frames: each slot lets one sound
// through and drops the rest until a short, slightly random gap has passed.
class SoundDelayer : public engine::Animatable, public IDeleteable, public std::enable_shared_from_this<SoundDelayer> {
public:
    // Joins the gameplay clock; the constructor cannot, so the level screen makes it here.
    static std::shared_ptr<SoundDelayer> Create();

    // A slot of that name is shared and keeps the times it was first registered with.
    int GetNewDelayedSoundToken(double minTime, double thresholdTime, const std::string& name = "");
    // True when the slot let the sound through.
    bool PlaySound(const std::shared_ptr<engine::Sound>& sound, int token);
    const DelayedSoundProperties& Slot(int token) const { return mDelayedSoundPropertiesVector.at(static_cast<size_t>(token)); }

    void advanceTime(double seconds) override;
    void Delete() override;

private:
    std::vector<DelayedSoundProperties> mDelayedSoundPropertiesVector;
    std::map<std::string, int> mTokensName;
};
