#pragma once

#include "Common/Resources/Base/ResourcesGroup.h"

#include <string>
#include <vector>

class GamePlayFX_ResourceGetters;
class GamePlayHUD_MOB_ResourceGetters;
class GamePlayHUD_WEB_ResourceGetters;
class GamePlayLevelField_ResourceGetters;
class GamePlayWellDoneMessages_ResourceGetters;

// The level page's sheets, one background picture per location, and the texture
// catalogues of the level page.
class GamePlayResources : public ResourcesGroup {
public:
    explicit GamePlayResources(std::shared_ptr<Resources> resources);
    ~GamePlayResources() override;

    void EnqueueResources() { EnqueueSheets(); }
    void RemoveResources() { RemoveSheets(); }
    bool BackgroundForCurrentLocationIsLoaded();
    void EnqueueBackgroundForCurrentLocation();
    void RemoveAllLoadedBackgrounds() { RemoveBackgrounds(false); }
    void RemoveAllLoadedBackgroundButCurrent() { RemoveBackgrounds(true); }
    std::shared_ptr<engine::Texture> GetBackGround_Texture() const;

    // The background's texture name of a location (1-based) by the state in force now.
    static std::string BackgroundName(int location);

    const std::shared_ptr<GamePlayFX_ResourceGetters>& GamePlayFX_ResourceGettersInstance() const { return mFX; }
    const std::shared_ptr<GamePlayHUD_MOB_ResourceGetters>& GamePlayHUD_MOB_ResourceGettersInstance() const { return mHUDMob; }
    const std::shared_ptr<GamePlayHUD_WEB_ResourceGetters>& GamePlayHUD_WEB_ResourceGettersInstance() const { return mHUDWeb; }
    const std::shared_ptr<GamePlayLevelField_ResourceGetters>& GamePlayLevelField_ResourceGettersInstance() const
    {
        return mLevelField;
    }
    const std::shared_ptr<GamePlayWellDoneMessages_ResourceGetters>& GamePlayWellDoneMessages_ResourceGettersInstance() const
    {
        return mWellDone;
    }

private:
    std::vector<bool>& LoadedBackgrounds();
    static int CurrentLocation();
    // The slot of the current location; fatal with the operation's text when outside.
    std::size_t CurrentSlot(const char* operation);
    void RemoveBackgrounds(bool keepCurrent);

    std::vector<bool> mLoadedBackgrounds;
    // The texture name each slot was loaded under, so that removal frees that texture even
    // when the bonus location or the definition changed since.
    std::vector<std::string> mLoadedBackgroundNames;
    bool mLoadedBackgroundsMade = false;
    std::shared_ptr<GamePlayFX_ResourceGetters> mFX;
    std::shared_ptr<GamePlayHUD_MOB_ResourceGetters> mHUDMob;
    std::shared_ptr<GamePlayHUD_WEB_ResourceGetters> mHUDWeb;
    std::shared_ptr<GamePlayLevelField_ResourceGetters> mLevelField;
    std::shared_ptr<GamePlayWellDoneMessages_ResourceGetters> mWellDone;
};
