/*
 * Queues the configuration XML files and hands them out by asset name. Packaged files go first,
 * then on non-mobile builds the web folder's copies, and in local builds the local configuration
 * last. The order matters because a later file replaces an earlier one of the same name.
 */
#include "Common/Resources/ConstantsResources.h"

#include "Common/AssetLoader/UpdateAssets.h"
#include "Common/GameOptions/StartParams.h"
#include "Common/Resources/ResourceManager.h"
#include "Common/Resources/Resources.h"
#include "Common/Utils/UtilFunctions.h"
#include "ZestrelGame.h"

const std::string ConstantsResources::WEB_ASSET_FOLDER = "Web/";

ConstantsResources::ConstantsResources(std::shared_ptr<Resources> resources)
    : mResources(std::move(resources))
{
}

void ConstantsResources::EnqueueResources()
{
    if (mEnqueued)
        UtilFunctions::FatalError("Constant resources enqueued more than one time");
    const auto& manager = mResources->ResManager();
    // Picks the audience folder only; both files are called GameConstants.xml, so the getter needs
    // no such choice.
    const bool local = StartParams::IsLocalBuild();
    for (const char* path : {local ? "Shared/Audiences/Local/GameConstants.xml" : "Shared/Audiences/Production/GameConstants.xml",
             "spriteSheetsFiles.xml", "Shared/ItemsType.xml", "Menu/offline_products.xml", "Shared/SimpleAnimations.xml"})
        manager->Enqueue(UpdateAssets::getAssetUrl(path));
    if (!ZestrelGame::IsMobile()) {
        // The copies on the asset host come last, so that they replace the packaged ones.
        // The desktop build reads the host's files from the packaged tree's web folder.
        const std::string base = WEB_ASSET_FOLDER;
        manager->Enqueue(base + "spriteSheetsFiles.xml");
        manager->Enqueue(base + "Shared/ItemsType.xml");
        manager->Enqueue(base + "Shared/SimpleAnimations.xml");
        // A local build takes its constants from the packaged path again, not from the web folder.
        if (local) {
            manager->Enqueue("Shared/Audiences/Local/GameConstants.xml");
        } else {
            manager->Enqueue(base + "Shared/Audiences/"
                + StartParams::AudienceFolder("ConstantsResources::EnqueueResources - unknown environment")
                + "GameConstants.xml");
        }
    }
    if (local)
        manager->Enqueue("Shared/LocalBuildConfig.xml");
    mEnqueued = true;
}

// The name is the file's name without folder or extension, "ItemsType" for "Shared/ItemsType.xml".
std::shared_ptr<const pugi::xml_document> ConstantsResources::Get(const char* name) const
{
    return mResources->ResManager()->GetXml(name);
}
