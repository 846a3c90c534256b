/*
 * Starts sounds on the audio mixer and keeps a pooled record for each in one of two lists, effects
 * or music. An effect leaves its list when its channel reports the end or all effects are stopped.
 * Music starts silent, and advanceTime then moves each track's volume toward its target, so
 * muting, unmuting and stopping mostly just set targets. Music whose sound is not ready waits as a
 * getter that advanceTime polls.
 */
#include "Common/Resources/SoundsManager.h"

#include "Common/Resources/Resources.h"
#include "Common/Resources/SoundStruct.h"
#include "Common/Resources/SoundsResources.h"
#include "Common/Utils/ServiceHooks.h"
#include "ZestrelGame.h"
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <climits>

SoundsManager::SoundsManager(bool sfxEnabled, bool musicEnabled)
    : mSFXEnabled(sfxEnabled)
    , mMusicEnabled(musicEnabled)
{
    // Buttons play their click by name.
    ServiceHooks::Get().playSFX = [](const std::string& name) {
        // Both objects are looked up at call time and nothing is captured, so the hook does not
        // depend on the life of this manager.
        const auto manager = ZestrelGame::SoundsManagerInstance();
        const auto resources = ZestrelGame::ResourcesInstance();
        if (manager && resources && resources->SoundsResourcesInstance())
            manager->PlayMP3SFX(resources->SoundsResourcesInstance()->GetMP3Sound(name));
    };
}

SoundsManager::~SoundsManager()
{
    StopAllSFXs();
    for (const auto& track : mMusicTracks)
        if (track->mp3PlayingChannel)
            track->mp3PlayingChannel->stop();
}

std::shared_ptr<engine::Sound> SoundsManager::Call(SoundGetter getter)
{
    const auto resources = ZestrelGame::ResourcesInstance();
    const auto catalogue = resources ? resources->SoundsResourcesInstance() : nullptr;
    // The getter is a pointer to member, and std::shared_ptr has no ->* operator, hence get().
    return catalogue && getter ? (catalogue.get()->*getter)() : nullptr;
}

std::shared_ptr<SoundStruct> SoundsManager::PlayMP3SFX(const std::shared_ptr<engine::Sound>& sound,
    std::function<void()> onComplete, int loops)
{
    if (!sound || !mSFXEnabled)
        return nullptr;
    const auto mixer = engine::AudioMixer::instance();
    if (!mixer)
        return nullptr;
    auto record = SoundStruct::GetFromPool();
    record->mp3Sound = sound;
    record->onComplete = std::move(onComplete);
    // Weak pointers keep the callback from prolonging the life of the manager or the record. The
    // manager must be owned by a shared_ptr, or self stays empty and the end of the sound is
    // ignored.
    std::weak_ptr<SoundsManager> self = weak_from_this();
    std::weak_ptr<SoundStruct> weakRecord = record;
    // The channel is known only once play returns; the end is matched through the record.
    auto channel = mixer->play(sound, 0, loops, 1.0, [self, weakRecord] {
        const auto manager = self.lock();
        const auto playing = weakRecord.lock();
        if (manager && playing && playing->mp3PlayingChannel)
            manager->OnSoundComplete(playing->mp3PlayingChannel);
    });
    if (!channel) {
        // Releasing clears onComplete, so it does not run for a sound that never started.
        SoundStruct::ReleaseToPool(record);
        return nullptr;
    }
    record->mp3PlayingChannel = std::move(channel);
    mPlayingEffects.push_back(record);
    return record;
}

void SoundsManager::OnSoundComplete(const std::shared_ptr<engine::SoundChannel>& channel)
{
    const auto found = std::find_if(mPlayingEffects.begin(), mPlayingEffects.end(),
        [&](const std::shared_ptr<SoundStruct>& record) { return record->mp3PlayingChannel == channel; });
    if (found == mPlayingEffects.end())
        return;
    // Copied before the erase, which invalidates the iterator.
    const auto record = *found;
    mPlayingEffects.erase(found);
    // Taken out before the release clears it and run last, when the lists are settled: the
    // callback may start another sound, which may reuse this same record.
    auto onComplete = std::move(record->onComplete);
    SoundStruct::ReleaseToPool(record);
    if (onComplete)
        onComplete();
}

void SoundsManager::StopSound(const std::shared_ptr<SoundStruct>& record)
{
    if (!record)
        return;
    if (record->mp3PlayingChannel)
        record->mp3PlayingChannel->stop(); // no end callback runs after a stop
    SoundStruct::ReleaseToPool(record);
}

void SoundsManager::StopAllSFXs()
{
    // The list is emptied before the first stop. Releasing a record clears its onComplete, so
    // stopped effects do not report completion.
    auto playing = std::move(mPlayingEffects);
    mPlayingEffects.clear();
    for (const auto& record : playing)
        StopSound(record);
}

void SoundsManager::AddBackGroundMusic(SoundGetter getter, double fadeTime)
{
    const auto sound = Call(getter);
    const auto waiting = std::find(mWaitingMusic.begin(), mWaitingMusic.end(), getter);
    // A theme still being decoded on the workers waits as one not yet loaded does, so the
    // frame that starts it does not decode it.
    if (sound)
        sound->decodeAhead();
    if (!sound || !sound->ready()) {
        // A getter waits at most once, however often the same theme is requested.
        if (waiting == mWaitingMusic.end())
            mWaitingMusic.push_back(getter);
        return;
    }
    // From here on the request no longer waits, whether or not a channel is found.
    if (waiting != mWaitingMusic.end())
        mWaitingMusic.erase(waiting);
    const auto mixer = engine::AudioMixer::instance();
    if (!mixer)
        return;
    auto record = SoundStruct::GetFromPool();
    record->mp3Sound = sound;
    record->fadeTime = fadeTime;
    // Starts at volume 0; the following advanceTime calls fade it in.
    record->mp3PlayingChannel = mixer->play(sound, 0, INT_MAX, 0.0);
    if (!record->mp3PlayingChannel) {
        SoundStruct::ReleaseToPool(record);
        return;
    }
    record->currentVolume = 0;
    // With music off the track still runs, silently, so that UnmuteAllMusic can fade it in later.
    record->targetVolume = mMusicEnabled ? 1 : 0;
    mMusicTracks.push_back(record);
}

void SoundsManager::TestForLoadedBackGroundMusics()
{
    // Loops over a copy because AddBackGroundMusic erases started getters from mWaitingMusic.
    const auto waiting = mWaitingMusic;
    for (const SoundGetter getter : waiting)
        AddBackGroundMusic(getter);
}

void SoundsManager::StopAllBackGroundMusic(double fadeTime)
{
    // Without this, a theme still loading would start after the stop.
    mWaitingMusic.clear();
    for (const auto& track : mMusicTracks) {
        track->fadeTime = fadeTime;
        track->targetVolume = 0;
        // The tracks stay in the list and audible until advanceTime has faded them out.
        track->removeOnFadeOut = true;
    }
}

void SoundsManager::SetVolume(SoundStruct& record, double volume)
{
    record.currentVolume = std::clamp(volume, 0.0, 1.0);
    if (record.mp3PlayingChannel)
        record.mp3PlayingChannel->setVolume(record.currentVolume);
}

void SoundsManager::advanceTime(double seconds)
{
    for (const SoundGetter getter : mWaitingMusic)
        if (const auto sound = Call(getter); sound && sound->ready()) {
            // One ready getter is enough, as this call tries all of them. The break is needed
            // because it changes the list being looped over.
            TestForLoadedBackGroundMusics();
            break;
        }
    // The index moves on only when the track stays; after an erase the next track already sits at
    // i.
    for (std::size_t i = 0; i < mMusicTracks.size();) {
        SoundStruct& track = *mMusicTracks[i];
        // A fade time of 0 jumps to the target at once.
        const double step = track.fadeTime > 0 ? seconds / track.fadeTime : 1.0;
        // With a fade time of 2 and ticks of 0.5 seconds the step is 0.25, so a fade-out from 0.9
        // runs 0.65, 0.4, 0.15, 0. The max and min stop the volume from passing its target.
        if (track.currentVolume > track.targetVolume)
            SetVolume(track, std::max(track.currentVolume - step, track.targetVolume));
        else if (track.currentVolume < track.targetVolume)
            SetVolume(track, std::min(track.currentVolume + step, track.targetVolume));
        if (track.removeOnFadeOut && track.currentVolume < 0.01) {
            // This copy keeps the record alive once the erase drops the list's pointer.
            const auto record = mMusicTracks[i];
            mMusicTracks.erase(mMusicTracks.begin() + static_cast<std::ptrdiff_t>(i));
            StopSound(record);
            continue;
        }
        ++i;
    }
}

void SoundsManager::MuteAllMusic()
{
    // Only the target changes, so each track fades out over its own fadeTime and keeps running.
    for (const auto& track : mMusicTracks)
        track->targetVolume = 0;
}

void SoundsManager::UnmuteAllMusic()
{
    // Tracks that fade out to be removed stay on their way out.
    for (const auto& track : mMusicTracks)
        if (!track->removeOnFadeOut)
            track->targetVolume = 1;
}

void SoundsManager::InstantlyMuteAllMusic()
{
    // Sets the volume now and leaves the targets alone, so the next advanceTime starts moving back
    // toward them.
    for (const auto& track : mMusicTracks)
        SetVolume(*track, 0);
}

void SoundsManager::UpdateMusicPlaying()
{
    if (mMusicEnabled)
        UnmuteAllMusic();
    else
        MuteAllMusic();
}

void SoundsManager::UpdateSFXPlaying()
{
    // Switching effects on needs no action, since PlayMP3SFX reads the switch at each call.
    if (!mSFXEnabled)
        StopAllSFXs();
}

void SoundsManager::OnApplicationDeactivated()
{
    // Music channels keep running at volume 0, so reactivation can fade them in again; effects are
    // ended for good.
    InstantlyMuteAllMusic();
    StopAllSFXs();
}
