/*
 * Expands the two macro lists into sound paths, queues their asset locations and reads them one
 * file per timer callback. StartLoad fills the queue and arms the timer; LoadNext takes one path,
 * stores its sound if reading and decoding succeed, and arms the timer again until the queue is
 * empty. Each stored sound also prompts the sounds manager to check its background music.
 */
#include "Common/Resources/SoundsResources.h"

#include <cstdio>

#include "Common/AssetLoader/UpdateAssets.h"
#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/SoundsCountConstants.h"
#include "Common/Resources/SoundsManager.h"
#include "Common/Utils/UtilFunctions.h"
#include "ZestrelGame.h"
#include "engine/audio/Sound.h"
#include "engine/core/Log.h"
#include "engine/timer/Timer.h"

#include <fstream>
#include <sstream>

SoundsResources::~SoundsResources()
{
    // The timer is null before loading starts and after the queue has run dry.
    if (mTimer)
        mTimer->stop();
}

std::vector<std::string> SoundsResources::SoundPaths()
{
    std::vector<std::string> paths;
#define ZESTREL_ADD_SOUND_FILE(method, path) paths.emplace_back(path);
    SOUND_FILES(ZESTREL_ADD_SOUND_FILE)
#undef ZESTREL_ADD_SOUND_FILE
    const auto parameters = ZestrelGame::CommonParametersInstance();
    // Without the common parameters or their counts the list holds the single files alone, so
    // create both before StartLoad, which takes the list just once.
    const auto counts = parameters ? parameters->SoundsCountConstantsInstance() : nullptr;
// Variants are numbered from 1: a count of 3 for ElementFall_ yields ElementFall_1.mp3 to
// ElementFall_3.mp3, and a count of 0 yields nothing.
#define ZESTREL_ADD_SOUND_FAMILY(method, prefix, count) \
    for (int n = 1; counts && n <= counts->count(); ++n) \
        paths.push_back(prefix + std::to_string(n) + ".mp3");
    SOUND_FAMILIES(ZESTREL_ADD_SOUND_FAMILY)
#undef ZESTREL_ADD_SOUND_FAMILY
    return paths;
}

void SoundsResources::StartLoad()
{
    if (mStarted)
        UtilFunctions::FatalError("SoundsResources::StartLoad - sounds loader are already started");
    mStarted = true;
    for (const std::string& path : SoundPaths())
        mQueue.push_back(UpdateAssets::getAssetUrl(path));
    ScheduleNext();
}

void SoundsResources::ScheduleNext()
{
    if (mQueue.empty()) {
        mTimer.reset();
        return;
    }
    // A weak pointer keeps a pending timer from prolonging the catalogue's life.
    std::weak_ptr<SoundsResources> self = weak_from_this();
    mTimer = engine::Timer::delay(0.001, [self] {
        if (const auto sounds = self.lock())
            sounds->LoadNext();
    });
}

void SoundsResources::LoadNext()
{
    if (mQueue.empty())
        return;
    // The last path first: files arrive in reverse list order.
    const std::string path = std::move(mQueue.back());
    // The path leaves the queue before the file is read, so a failing file is not tried again.
    mQueue.pop_back();
    // Binary mode keeps the platform from translating bytes of the MP3 data.
    std::ifstream file(UpdateAssets::LocalPathOf(path), std::ios::binary);
    std::ostringstream bytes;
    if (file)
        bytes << file.rdbuf();
    if (file && !file.bad()) {
        std::string error;
        auto sound = engine::Sound::decodeWhenPlayed(std::move(bytes).str(), &error);
        if (sound) {
            engine::Log::debug("[Sound] Sound loaded - " + path);
            AddMp3Sound(UtilFunctions::GetURLFileName(path), std::move(sound));
        } else {
            engine::Log::warning("SoundsResources: " + path + " cannot be decoded: " + error);
        }
    }
    // Runs after a failure too, so one bad file does not end the chain.
    ScheduleNext();
}

void SoundsResources::AddMp3Sound(const std::string& name, std::shared_ptr<engine::Sound> sound)
{
    mSounds[name] = std::move(sound);
    // The sound is already in the map here, so the manager's check can find it.
    if (const auto manager = ZestrelGame::SoundsManagerInstance())
        manager->TestForLoadedBackGroundMusics();
}

std::shared_ptr<engine::Sound> SoundsResources::Variant(std::string_view prefix, int n) const
{
    char name[96];
    const int length = std::snprintf(name, sizeof name, "%.*s%d", static_cast<int>(prefix.size()), prefix.data(), n);
    // snprintf returns the length without the closing zero, so 95 characters still fit; a longer
    // name is built on the heap instead of being cut.
    if (length < 0 || length >= static_cast<int>(sizeof name))
        return GetMP3Sound(std::string(prefix) + std::to_string(n));
    return GetMP3Sound(std::string_view(name, static_cast<std::size_t>(length)));
}

std::shared_ptr<engine::Sound> SoundsResources::GetMP3Sound(std::string_view name) const
{
    const auto found = mSounds.find(name);
    return found == mSounds.end() ? nullptr : found->second;
}
