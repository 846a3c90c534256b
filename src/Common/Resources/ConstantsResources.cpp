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
    for (const char* path : {"Shared/Audiences/Production/GameConstants.xml", "spriteSheetsFiles.xml",
             "Shared/ItemsType.xml", "Menu/offline_products.xml", "Shared/SimpleAnimations.xml"})
        manager->Enqueue(UpdateAssets::getAssetUrl(path));
    if (!ZestrelGame::IsMobile()) {
        // The desktop build reads the web asset host's files from the packaged tree's
        // web folder; loaded last, they replace the copies of the same name.
        std::string environment;
        if (StartParams::IsProduction())
            environment = "Production/";
        else if (StartParams::IsTesting())
            environment = "Testing/";
        else if (StartParams::IsPreview())
            environment = "Preview/";
        else
            UtilFunctions::FatalError("ConstantsResources::EnqueueResources - unknown environment");
        const std::string audience = StartParams::IsAudienceA() ? "A/" : (StartParams::IsAudienceB() ? "B/" : "Def/");
        for (const std::string& path : {std::string("spriteSheetsFiles.xml"), std::string("Shared/ItemsType.xml"),
                 std::string("Shared/SimpleAnimations.xml"), "Shared/Audiences/" + environment + audience + "GameConstants.xml"})
            manager->Enqueue(WEB_ASSET_FOLDER + path);
    }
    mEnqueued = true;
}

std::shared_ptr<pugi::xml_document> ConstantsResources::Get(const char* name) const
{
    return mResources->ResManager()->GetXml(name);
}
