#pragma once

#include "engine/anim/Animatable.h"

// Plays music and sound effects by the player's switches.
class SoundsManager : public engine::Animatable {
public:
    SoundsManager(bool sfxEnabled, bool musicEnabled);

    void SetSFXEnabled(bool enabled) { mSFXEnabled = enabled; }
    void SetMusicEnabled(bool enabled);
    bool SFXEnabled() const { return mSFXEnabled; }
    bool MusicEnabled() const { return mMusicEnabled; }

    // A page switch silences the old page.
    void StopAllMusic();
    void StopAllSFX();
    int StopCount() const { return mStops; }

    void OnApplicationActivated() { mSuspended = false; }
    void OnApplicationDeactivated();
    bool Suspended() const { return mSuspended; }

    void advanceTime(double seconds) override;

private:
    bool mSFXEnabled;
    bool mMusicEnabled;
    bool mSuspended = false;
    int mStops = 0;
};
