/*
 * Recycles sound records through one process-wide list. Taking a record reuses the last one
 * released, or makes a new one when the list is empty, and both taking and releasing reset it to
 * defaults.
 */
#include "Common/Resources/SoundStruct.h"

#include "engine/audio/Sound.h"
#include "engine/audio/SoundChannel.h"

std::vector<std::shared_ptr<SoundStruct>>& SoundStruct::Pool()
{
    static std::vector<std::shared_ptr<SoundStruct>> pool;
    return pool;
}

std::shared_ptr<SoundStruct> SoundStruct::GetFromPool()
{
    auto& pool = Pool();
    std::shared_ptr<SoundStruct> record;
    if (pool.empty()) {
        record = std::make_shared<SoundStruct>(PoolToken());
    } else {
        record = std::move(pool.back());
        pool.pop_back();
    }
    record->SetDefault();
    return record;
}

void SoundStruct::ReleaseToPool(const std::shared_ptr<SoundStruct>& record)
{
    if (!record)
        return;
    // What the record held goes now, not when it is next taken.
    record->SetDefault();
    // The caller must drop its pointer after this, since the next GetFromPool may hand out this
    // very object.
    Pool().push_back(record);
}

// Has to cover every field and agree with the initialisers in the class, or a reused record would
// carry over values from its previous sound.
void SoundStruct::SetDefault()
{
    mp3Sound.reset();
    mp3PlayingChannel.reset();
    fadeTime = 0;
    currentVolume = 0;
    targetVolume = 1;
    removeOnFadeOut = false;
    onComplete = nullptr;
}
