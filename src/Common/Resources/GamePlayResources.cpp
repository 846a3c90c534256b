#include "Common/Resources/GamePlayResources.h"

#include "Common/AssetLoader/UpdateAssets.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/Resources/ResourceManager.h"
#include "Common/Resources/Resources.h"
#include "Common/Utils/UtilFunctions.h"
#include "ZestrelGame.h"

#include <algorithm>

GamePlayResources::GamePlayResources(std::shared_ptr<Resources> resources)
    : ResourcesGroup(std::move(resources),
          {{"GamePlayLevelField", "GamePlay/SpriteSheets/"}, {"GamePlayHUD_MOB", "GamePlay/SpriteSheets/"},
              {"GamePlayFX", "GamePlay/SpriteSheets/"}, {"WellDoneMessagesEN", "GamePlay/SpriteSheets/WellDoneMessages/"}})
{
}

std::vector<bool>& GamePlayResources::LoadedBackgrounds()
{
    if (!mLoadedBackgroundsMade) {
        mLoadedBackgrounds.assign(static_cast<std::size_t>(std::max(0, MenuParameters::available_locations)), false);
        mLoadedBackgroundsMade = true;
    }
    return mLoadedBackgrounds;
}

int GamePlayResources::CurrentLocation()
{
    const auto parameters = ZestrelGame::GamePlayParametersInstance();
    return UtilFunctions::GetLocationByLevel(parameters ? parameters->CurrentLevelNum() : 1);
}

std::string GamePlayResources::BackgroundName(int location)
{
    std::string name = "backGround" + std::to_string(location);
    if (!ZestrelGame::IsMobile()) {
        const auto resources = ZestrelGame::ResourcesInstance();
        name += "_" + (resources ? resources->AssetsDefinition() : std::string("WEB"));
    }
    return name;
}

bool GamePlayResources::BackgroundForCurrentLocationIsLoaded()
{
    const auto slot = static_cast<std::size_t>(CurrentLocation() - 1);
    const auto& loaded = LoadedBackgrounds();
    return slot < loaded.size() && loaded[slot];
}

void GamePlayResources::EnqueueBackgroundForCurrentLocation()
{
    const int location = CurrentLocation();
    Manager()->Enqueue(UpdateAssets::getAssetUrl("GamePlay/" + BackgroundName(location) + ".jpg"));
    auto& loaded = LoadedBackgrounds();
    const auto slot = static_cast<std::size_t>(location - 1);
    if (slot < loaded.size())
        loaded[slot] = true;
}

void GamePlayResources::RemoveBackgrounds(bool keepCurrent)
{
    auto& loaded = LoadedBackgrounds();
    const auto current = static_cast<std::size_t>(CurrentLocation() - 1);
    for (std::size_t slot = 0; slot < loaded.size(); ++slot) {
        if (keepCurrent && slot == current)
            continue;
        if (loaded[slot])
            Manager()->RemoveTexture(BackgroundName(static_cast<int>(slot) + 1));
        loaded[slot] = false;
    }
}

std::shared_ptr<engine::Texture> GamePlayResources::GetBackGround_Texture() const
{
    return GetTexture(BackgroundName(CurrentLocation()));
}
