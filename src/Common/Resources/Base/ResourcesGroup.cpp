/*
 * Moves whole groups of sprite sheets in and out of the main asset manager. The catalogue parser
 * turns a group into file names for queuing, where the folder is put in front, and into bare asset
 * names for removal.
 */
#include "Common/Resources/Base/ResourcesGroup.h"

#include "Common/AssetLoader/UpdateAssets.h"
#include "Common/Resources/Base/SpriteSheetFilesParser.h"
#include "Common/Resources/ResourceManager.h"
#include "Common/Resources/Resources.h"
#include "Common/Utils/UtilFunctions.h"

ResourcesGroup::ResourcesGroup(std::shared_ptr<Resources> resources, Sheets sheets)
    : mResources(std::move(resources))
    , mSheets(std::move(sheets))
{
}

const std::shared_ptr<ResourceManager>& ResourcesGroup::Manager() const
{
    return mResources->ResManager();
}

std::shared_ptr<engine::Texture> ResourcesGroup::GetTexture(const std::string& name) const
{
    return Manager()->GetTexture(name);
}

void ResourcesGroup::EnqueueSheets()
{
    for (const auto& [group, folder] : mSheets)
        for (const std::string& file : SpriteSheetFilesParser::GetFileNamesForEqueuing(group))
            Manager()->Enqueue(UpdateAssets::getAssetUrl(folder + file));
}

void ResourcesGroup::RemoveSheets()
{
    for (const auto& sheet : mSheets)
        RemoveSheets(sheet.first);
}

void ResourcesGroup::RemoveSheets(const std::string& group)
{
    // A sheet without atlas description is a plain texture.
    for (const std::string& name : SpriteSheetFilesParser::GetFileNamesForRemoving(group)) {
        // Atlas and texture go by the same asset name, so both removals are tried for each one.
        Manager()->RemoveTextureAtlas(name);
        Manager()->RemoveTexture(name);
    }
}

void ResourcesGroup::EnqueueOnce(const std::string& fatalText)
{
    // The flag belongs to this object and removal does not clear it. EnqueueSheets called directly
    // neither checks nor sets it.
    if (mEnqueued)
        UtilFunctions::FatalError(fatalText);
    EnqueueSheets();
    mEnqueued = true;
}
