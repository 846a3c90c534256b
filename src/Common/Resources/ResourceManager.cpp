/*
 * Wraps one engine asset manager per instance and forwards queueing, loading, lookup and removal
 * to it. Paths are first collected by Enqueue, then read by LoadQueue, after which the getters can
 * find assets by name. The wrapper's own state is the count of Enqueue calls; the asset root is
 * shared by the whole process and read when a manager is created.
 */
#include "Common/Resources/ResourceManager.h"

#include "engine/assets/AssetManager.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureAtlas.h"

namespace {
std::string& Root()
{
    // Built on first use, so the root is ready even for a caller that runs during static
    // initialisation.
    static std::string root = ZESTREL_ASSET_DIR;
    return root;
}
} // namespace

std::shared_ptr<ResourceManager> ResourceManager::Create(double scaleFactor, bool useMipMaps, bool verbose)
{
    // The factor is narrowed to float here, so ScaleFactor() need not give back exactly the double
    // passed in.
    auto assets = engine::AssetManager::create(static_cast<float>(scaleFactor), useMipMaps);
    assets->setBaseFolder(Root());
    assets->setVerbose(verbose);
    // The constructor is private, which rules out std::make_shared.
    return std::shared_ptr<ResourceManager>(new ResourceManager(std::move(assets)));
}

void ResourceManager::SetAssetRoot(std::string folder)
{
    Root() = std::move(folder);
}

const std::string& ResourceManager::AssetRoot()
{
    // A reference to the live string: a later SetAssetRoot changes what the caller sees, so copy
    // it to keep the old folder.
    return Root();
}

std::string ResourceManager::AssetName(const std::string& path)
{
    return engine::AssetManager::assetName(path);
}

void ResourceManager::Enqueue(const std::vector<std::string>& paths)
{
    mAssets->enqueue(paths);
    // Counts calls, not files: one call with three paths adds 1 here, while QueuedFileCount()
    // reads the length of the engine's own queue.
    ++mEnqueuedResources;
}

void ResourceManager::LoadQueue(Progress onProgress)
{
    mAssets->loadQueue(std::move(onProgress));
    mEnqueuedResources = 0;
}

int ResourceManager::QueuedFileCount() const
{
    return static_cast<int>(mAssets->queueLength());
}

bool ResourceManager::IsLoading() const
{
    return mAssets->isLoading();
}

std::shared_ptr<engine::Texture> ResourceManager::GetTexture(const std::string& name) const
{
    return mAssets->getTexture(name);
}

std::vector<std::shared_ptr<engine::Texture>> ResourceManager::GetTextures(const std::string& prefix) const
{
    return mAssets->getTextures(prefix);
}

std::vector<std::string> ResourceManager::GetTextureNames(const std::string& prefix) const
{
    return mAssets->getTextureNames(prefix);
}

std::shared_ptr<engine::TextureAtlas> ResourceManager::GetTextureAtlas(const std::string& name) const
{
    return mAssets->getTextureAtlas(name);
}

std::shared_ptr<const pugi::xml_document> ResourceManager::GetXml(const std::string& name) const
{
    return mAssets->getXml(name);
}

std::shared_ptr<const nlohmann::json> ResourceManager::GetObject(const std::string& name) const
{
    return mAssets->getObject(name);
}

void ResourceManager::RemoveTexture(const std::string& name)
{
    mAssets->removeTexture(name);
}

void ResourceManager::RemoveTextureAtlas(const std::string& name)
{
    mAssets->removeTextureAtlas(name);
}

void ResourceManager::RemoveXml(const std::string& name)
{
    mAssets->removeXml(name);
}

double ResourceManager::ScaleFactor() const
{
    return mAssets->scaleFactor();
}

bool ResourceManager::UseMipMaps() const
{
    return mAssets->useMipMaps();
}

bool ResourceManager::Verbose() const
{
    return mAssets->verbose();
}
