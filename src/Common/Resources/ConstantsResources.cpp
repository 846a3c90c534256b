#include "Common/Resources/ConstantsResources.h"

#include "Common/AssetLoader/UpdateAssets.h"
#include "Common/GameOptions/StartParams.h"
#include "Common/Resources/ResourceManager.h"
#include "Common/Resources/Resources.h"
#include "Common/Utils/UtilFunctions.h"
#include "ZestrelGame.h"

ConstantsResources::ConstantsResources(std::shared_ptr<Resources> resources)
    : mResources(std::move(resources))
{
}

void ConstantsResources::EnqueueResources()
{
    if (mEnqueued)
        UtilFunctions::FatalError("Constant resources enqueued more than one time");
    const auto& manager = mResources->ResManager();
    for (const char* path : {"Shared/Audiences/Production/GameConstants.xml", "spriteSheetsFiles.xml",
             "Shared/ItemsType.xml", "Menu/offline_products.xml", "Shared/SimpleAnimations.xml"})
        manager->Enqueue(UpdateAssets::getAssetUrl(path));
    if (!ZestrelGame::IsMobile()) {
        // The web copies live on the asset host, which the desktop build does not fetch
        // from; the packaged copies queued above serve in their place.
        if (!StartParams::IsProduction() && !StartParams::IsTesting() && !StartParams::IsPreview())
            UtilFunctions::FatalError("ConstantsResources::EnqueueResources - unknown environment");
    }
    mEnqueued = true;
}

std::shared_ptr<pugi::xml_document> ConstantsResources::Get(const char* name) const
{
    return mResources->ResManager()->GetXml(name);
}
