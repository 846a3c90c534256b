#pragma once

#include "engine/anim/Animatable.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Sound;
class SoundChannel;
}
class SoundStruct;
class SoundsResources;

// Plays endlessly looping background music whose volume fades on the root clock, one-shot
// effects, the music and effects switches, and silence while the application is away.
class SoundsManager : public engine::Animatable, public std::enable_shared_from_this<SoundsManager> {
public:
    // A getter of the sound catalogue, e.g. &SoundsResources::GetMenuBackGroundSound.
    using SoundGetter = std::shared_ptr<engine::Sound> (SoundsResources::*)() const;

    SoundsManager(bool sfxEnabled, bool musicEnabled);
    ~SoundsManager() override;

    // Null without playing when the sound is null, effects are off or no channel is free.
    std::shared_ptr<SoundStruct> PlayMP3SFX(const std::shared_ptr<engine::Sound>& sound,
        std::function<void()> onComplete = nullptr, int loops = 0);
    // Starts a track once the getter gives a sound; until then the getter waits.
    void AddBackGroundMusic(SoundGetter getter, double fadeTime = 1);
    void StopAllBackGroundMusic(double fadeTime = 1);
    void StopAllSFXs();
    void StopSound(const std::shared_ptr<SoundStruct>& record);
    void TestForLoadedBackGroundMusics();

    void MuteAllMusic();
    void UnmuteAllMusic();
    void InstantlyMuteAllMusic();
    void UpdateMusicPlaying();
    void UpdateSFXPlaying();

    // Writing only stores the switch; the root then updates what plays.
    bool MusicEnabled() const { return mMusicEnabled; }
    void MusicEnabled(bool value) { mMusicEnabled = value; }
    bool SFXEnabled() const { return mSFXEnabled; }
    void SFXEnabled(bool value) { mSFXEnabled = value; }

    void OnApplicationActivated() { UpdateMusicPlaying(); }
    void OnApplicationDeactivated();

    void advanceTime(double seconds) override;

    const std::vector<std::shared_ptr<SoundStruct>>& MusicTracks() const { return mMusicTracks; }
    const std::vector<std::shared_ptr<SoundStruct>>& PlayingEffects() const { return mPlayingEffects; }
    std::size_t WaitingMusicCount() const { return mWaitingMusic.size(); }

private:
    void OnSoundComplete(const std::shared_ptr<engine::SoundChannel>& channel);
    static void SetVolume(SoundStruct& record, double volume);
    static std::shared_ptr<engine::Sound> Call(SoundGetter getter);

    bool mSFXEnabled;
    bool mMusicEnabled;
    std::vector<std::shared_ptr<SoundStruct>> mPlayingEffects;
    std::vector<SoundGetter> mWaitingMusic;
    std::vector<std::shared_ptr<SoundStruct>> mMusicTracks;
};
