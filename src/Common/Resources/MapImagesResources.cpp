#include "Common/Resources/MapImagesResources.h"

#include "Common/Resources/ResourceManager.h"

#include <string>

MapImagesResources::MapImagesResources(double scaleFactor, bool useMipMaps)
    : mManager(ResourceManager::Create(scaleFactor, useMipMaps))
{
}

void MapImagesResources::RemoveResources()
{
    for (int part = 1; part <= 14; ++part)
        mManager->RemoveTexture("part" + std::to_string(part));
    mLoadedWorld = 0;
}
