/*
 * Queues, tracks and removes the background pictures of the level page and creates its texture
 * catalogues. The player's current level decides the location, the location decides a slot, and
 * each slot remembers whether a background was queued and under which name. The name itself also
 * depends on the bonus location, the platform and the assets definition, so it is worked out anew
 * when queueing or fetching, while removal uses the remembered one.
 */
#include "Common/Resources/GamePlayResources.h"

#include "Common/AssetLoader/UpdateAssets.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayFX_ResourceGetters.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayHUD_MOB_ResourceGetters.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayHUD_WEB_ResourceGetters.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayLevelField_ResourceGetters.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayWellDoneMessages_ResourceGetters.h"
#include "Common/Resources/ResourceManager.h"
#include "Common/Resources/Resources.h"
#include "Common/Utils/UtilFunctions.h"
#include "ZestrelGame.h"

#include <algorithm>

// The parameter is moved into the base class first, so the catalogues are built from the base's
// mResources; the parameter is empty by then.
GamePlayResources::GamePlayResources(std::shared_ptr<Resources> resources)
    : ResourcesGroup(std::move(resources),
          {{"GamePlayLevelField", "GamePlay/SpriteSheets/"}, {"GamePlayHUD_MOB", "GamePlay/SpriteSheets/"}, {"GamePlayHUD_WEB", "GamePlay/SpriteSheets/"},
              {"GamePlayFX", "GamePlay/SpriteSheets/"}, {"WellDoneMessagesEN", "GamePlay/SpriteSheets/WellDoneMessages/"}})
    , mFX(std::make_shared<GamePlayFX_ResourceGetters>(mResources))
    , mHUDMob(std::make_shared<GamePlayHUD_MOB_ResourceGetters>(mResources))
    , mHUDWeb(std::make_shared<GamePlayHUD_WEB_ResourceGetters>(mResources))
    , mLevelField(std::make_shared<GamePlayLevelField_ResourceGetters>(mResources))
    , mWellDone(std::make_shared<GamePlayWellDoneMessages_ResourceGetters>(mResources))
{
}

GamePlayResources::~GamePlayResources() = default;

std::vector<bool>& GamePlayResources::LoadedBackgrounds()
{
    // Both lists are sized together on first use and keep that size afterwards. A negative
    // location count is taken as 0, which makes CurrentSlot fatal for any location.
    if (!mLoadedBackgroundsMade) {
        const auto count = static_cast<std::size_t>(std::max(0, MenuParameters::available_locations));
        mLoadedBackgrounds.assign(count, false);
        mLoadedBackgroundNames.assign(count, std::string());
        mLoadedBackgroundsMade = true;
    }
    return mLoadedBackgrounds;
}

int GamePlayResources::CurrentLocation()
{
    // Without game parameters the location of level 1 is used.
    const auto parameters = ZestrelGame::GamePlayParametersInstance();
    return UtilFunctions::GetLocationByLevel(parameters ? parameters->CurrentLevelNum() : 1);
}

std::string GamePlayResources::BackgroundName(int location)
{
    const auto resources = ZestrelGame::ResourcesInstance();
    const std::string definition = resources ? resources->AssetsDefinition() : std::string();
    // A bonus location overrides the argument: index 2 gives "bonus_loc_bg_2_" followed by the
    // definition, whatever the location.
    if (MenuParameters::current_location_index != 0)
        return "bonus_loc_bg_" + std::to_string(MenuParameters::current_location_index) + "_" + definition;
    std::string name = "backGround" + std::to_string(location);
    if (!ZestrelGame::IsMobile())
        name += "_" + definition;
    return name;
}

std::size_t GamePlayResources::CurrentSlot(const char* operation)
{
    // Locations count from 1 and slots from 0, so location 3 uses slot 2. The range check also
    // creates the lists, which lets callers index them directly afterwards.
    const int slot = CurrentLocation() - 1;
    if (slot < 0 || static_cast<std::size_t>(slot) >= LoadedBackgrounds().size())
        UtilFunctions::FatalError(std::string("GamePlayResources::") + operation + " - invalid index: " + std::to_string(slot));
    return static_cast<std::size_t>(slot);
}

bool GamePlayResources::BackgroundForCurrentLocationIsLoaded()
{
    return LoadedBackgrounds()[CurrentSlot("BackgroundIsLoaded")];
}

void GamePlayResources::EnqueueBackgroundForCurrentLocation()
{
    const std::size_t slot = CurrentSlot("SetBackgroundLoadedState");
    const std::string name = BackgroundName(CurrentLocation());
    Manager()->Enqueue(UpdateAssets::getAssetUrl("GamePlay/" + name + ".jpg"));
    // The slot is marked as soon as the picture is queued; nothing here waits for it to arrive.
    mLoadedBackgrounds[slot] = true;
    mLoadedBackgroundNames[slot] = name;
}

void GamePlayResources::RemoveBackgrounds(bool keepCurrent)
{
    auto& loaded = LoadedBackgrounds();
    const int current = CurrentLocation() - 1;
    for (std::size_t slot = 0; slot < loaded.size(); ++slot) {
        // If the current location has no slot, nothing matches and all backgrounds go, even with
        // keepCurrent.
        if (keepCurrent && static_cast<int>(slot) == current)
            continue;
        if (loaded[slot])
            Manager()->RemoveTexture(mLoadedBackgroundNames[slot]);
        // Flag and name are reset together, so a second call does not remove the same texture
        // again.
        loaded[slot] = false;
        mLoadedBackgroundNames[slot].clear();
    }
}

std::shared_ptr<engine::Texture> GamePlayResources::GetBackGround_Texture() const
{
    return GetTexture(BackgroundName(CurrentLocation()));
}
