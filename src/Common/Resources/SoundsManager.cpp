#include "Common/Resources/SoundsManager.h"

SoundsManager::SoundsManager(bool sfxEnabled, bool musicEnabled)
    : mSFXEnabled(sfxEnabled)
    , mMusicEnabled(musicEnabled)
{
}

void SoundsManager::SetMusicEnabled(bool enabled)
{
    mMusicEnabled = enabled;
}

void SoundsManager::StopAllMusic()
{
    ++mStops;
}

void SoundsManager::StopAllSFX()
{
    ++mStops;
}

void SoundsManager::OnApplicationDeactivated()
{
    mSuspended = true;
    StopAllSFX();
}

void SoundsManager::advanceTime(double /*seconds*/)
{
    // The music fades and channel bookkeeping run here once sounds are loaded.
}
