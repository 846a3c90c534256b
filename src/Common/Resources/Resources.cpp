/*
 * Sets up two separate asset managers, one at the given scale factor and one fixed at 1, next to
 * the levels and sound holders. Each manager has its own queue, so Load and
 * LoadScaleIndependentResources start independent loads with their own progress.
 */
#include "Common/Resources/Resources.h"

#include "Common/Constants/CommonConstants.h"
#include "Common/Resources/LevelsXMLResources.h"
#include "Common/Resources/ResourceManager.h"
#include "Common/Resources/SoundsResources.h"

#include <array>

Resources::Resources(int resourceVersion, double scaleFactor, bool useMipMaps)
    : mResManager(ResourceManager::Create(scaleFactor, useMipMaps, CommonConstants::PRODUCTION_BUILD))
    , mScaleIndependentResManager(ResourceManager::Create(1, useMipMaps, CommonConstants::PRODUCTION_BUILD))
    , mLevelsXMLResources(std::make_shared<LevelsXMLResources>())
    , mSoundsResources(std::make_shared<SoundsResources>())
    , mResourceVersion(resourceVersion)
{
}

std::string Resources::DefinitionName(int resourceVersion)
{
    static const std::array<const char*, 5> names = {"LD", "SD", "HD", "WEB", "WEB_RETINA"};
    // The version is the index into the table, so 3 gives "WEB"; -1 or 5 never reaches it. The
    // literal 5 has to change together with the array size.
    return resourceVersion >= 0 && resourceVersion < 5 ? names[static_cast<std::size_t>(resourceVersion)] : "";
}

std::string Resources::AssetsDefinition() const
{
    return DefinitionName(mResourceVersion);
}

void Resources::Load(std::function<void(double)> onProgress)
{
    mResManager->LoadQueue(std::move(onProgress));
}

void Resources::LoadScaleIndependentResources(std::function<void(double)> onProgress)
{
    mScaleIndependentResManager->LoadQueue(std::move(onProgress));
}
