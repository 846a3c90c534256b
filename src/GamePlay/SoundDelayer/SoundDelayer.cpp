/*
 * Hands out slots by index and lets the gameplay clock add up the time since each slot last
 * played. A sound passes once that time reaches the gap drawn for the slot.
 */
#include "GamePlay/SoundDelayer/SoundDelayer.h"

#include "Common/Resources/SoundsManager.h"
#include "Common/Utils/RandomSource.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"

std::shared_ptr<SoundDelayer> SoundDelayer::Create()
{
    // Joining needs a finished shared pointer, hence the factory.
    auto delayer = std::make_shared<SoundDelayer>();
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->add(delayer);
    return delayer;
}

int SoundDelayer::GetNewDelayedSoundToken(double minTime, double thresholdTime, const std::string& name)
{
    // An empty name is never looked up or stored, so such callers each get a slot of their own.
    if (!name.empty()) {
        if (const auto found = mTokensName.find(name); found != mTokensName.end())
            return found->second;
    }
    DelayedSoundProperties slot;
    slot.minTime = minTime;
    slot.thresholdTime = thresholdTime;
    mDelayedSoundPropertiesVector.push_back(slot);
    // Slots are never removed, so a token stays valid as an index.
    const int token = static_cast<int>(mDelayedSoundPropertiesVector.size()) - 1;
    if (!name.empty())
        mTokensName[name] = token;
    return token;
}

bool SoundDelayer::PlaySound(const std::shared_ptr<engine::Sound>& sound, int token)
{
    if (token < 0 || token >= static_cast<int>(mDelayedSoundPropertiesVector.size()))
        return false;
    DelayedSoundProperties& slot = mDelayedSoundPropertiesVector[static_cast<size_t>(token)];
    // Both times start at 0, so a new slot lets its first sound through.
    if (slot.timeFromLastPlay < slot.nextSoundDelay)
        return false;
    slot.timeFromLastPlay = 0;
    // With a minTime of 0.05, a thresholdTime of 0.1 and a draw of 0.5, the next gap is 0.1 s.
    slot.nextSoundDelay = slot.minTime + RandomSource::Cosmetic() * slot.thresholdTime;
    if (const auto sounds = ZestrelGame::SoundsManagerInstance(); sounds && sound)
        sounds->PlayMP3SFX(sound);
    return true;
}

void SoundDelayer::advanceTime(double seconds)
{
    for (DelayedSoundProperties& slot : mDelayedSoundPropertiesVector)
        slot.timeFromLastPlay += seconds;
}

void SoundDelayer::Delete()
{
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->remove(this);
}
