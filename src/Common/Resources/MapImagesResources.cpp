/*
 * Queues, loads and drops the background pictures of one world at a time through a ResourceManager
 * of its own. EnqueueResources notes the world and queues its parts, then Load works through that
 * queue and reports progress. RemoveResources drops the textures and forgets the world, after
 * which the same world may be queued again.
 */
#include "Common/Resources/MapImagesResources.h"

#include "Common/AssetLoader/UpdateAssets.h"
#include "Common/Constants/CommonConstants.h"
#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/ResourcesParameters.h"
#include "Common/Resources/ResourceManager.h"
#include "Common/Utils/UtilFunctions.h"
#include "Controllers/PlatformConfigController.h"
#include "ZestrelGame.h"
#include "engine/assets/AssetManager.h"

#include <string>

namespace {
// Falls back to 1.0 while the root has no common parameters.
double RootScaleFactor()
{
    const auto parameters = ZestrelGame::CommonParametersInstance();
    return parameters ? parameters->ResourcesParametersInstance()->ResourceScaleFactor() : 1.0;
}

bool RootMipMaps()
{
    const auto controller = ZestrelGame::PlatformConfigControllerInstance();
    return controller && controller->GetCurrentConfig()->UseMipMaps();
}
} // namespace

MapImagesResources::MapImagesResources()
    : MapImagesResources(RootScaleFactor(), RootMipMaps())
{
}

MapImagesResources::MapImagesResources(double scaleFactor, bool useMipMaps)
    : mResManager(ResourceManager::Create(scaleFactor, useMipMaps, CommonConstants::PRODUCTION_BUILD))
{
}

void MapImagesResources::EnqueueResources(int world)
{
    if (world == mLoadedWorld)
        UtilFunctions::FatalError("MapImagesResources::EnqueueResources - same world enqueued twice");
    // Set when the pictures are queued, not when they are loaded, so a repeated call is caught
    // even while loading is still under way.
    mLoadedWorld = world;
    for (int part = 1; part <= PARTS; ++part)
        mResManager->Enqueue(UpdateAssets::getAssetUrl(
            "Menu/MapBackground/World" + std::to_string(world) + "/part" + std::to_string(part) + ".jpg"));
}

void MapImagesResources::RemoveResources()
{
    // Textures go by part number alone, part1 to part14, so the names are the same for each world.
    for (int part = 1; part <= PARTS; ++part)
        mResManager->RemoveTexture("part" + std::to_string(part));
    mLoadedWorld = -1;
}

void MapImagesResources::SetLargestDrawnSize(double width, double height)
{
    mResManager->Assets()->setLargestDrawnSize(static_cast<float>(width), static_cast<float>(height));
}

void MapImagesResources::Load(std::function<void(double)> onProgress)
{
    mResManager->LoadQueue(std::move(onProgress));
}
