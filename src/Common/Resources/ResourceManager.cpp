#include "Common/Resources/ResourceManager.h"

#include "engine/core/Log.h"
#include "engine/geom/Rectangle.h"
#include "engine/render/Texture.h"

#include <filesystem>

namespace {
std::string& Root()
{
    static std::string root = ZESTREL_ASSET_DIR;
    return root;
}
} // namespace

std::shared_ptr<ResourceManager> ResourceManager::Create(double scaleFactor, bool useMipMaps)
{
    std::shared_ptr<ResourceManager> manager(new ResourceManager(scaleFactor, useMipMaps));
    engine::MainThreadPoll::add(manager);
    return manager;
}

ResourceManager::ResourceManager(double scaleFactor, bool useMipMaps)
    : mScaleFactor(scaleFactor)
    , mUseMipMaps(useMipMaps)
{
}

void ResourceManager::SetAssetRoot(std::string folder)
{
    Root() = std::move(folder);
}

const std::string& ResourceManager::AssetRoot()
{
    return Root();
}

std::string ResourceManager::AssetName(const std::string& path)
{
    std::string name = path;
    const auto slash = name.find_last_of("/\\");
    if (slash != std::string::npos)
        name = name.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    if (dot != std::string::npos)
        name = name.substr(0, dot);
    return name;
}

void ResourceManager::Enqueue(const std::vector<std::string>& paths)
{
    mQueue.insert(mQueue.end(), paths.begin(), paths.end());
    ++mEnqueuedResources;
}

void ResourceManager::LoadQueue(Progress onProgress)
{
    mOnProgress = std::move(onProgress);
    mLoadingFiles = std::move(mQueue);
    mQueue.clear();
    mNextFile = 0;
    mLoading = true;
    mEnqueuedResources = 0;
}

void ResourceManager::poll()
{
    if (!mLoading)
        return;
    if (mNextFile < mLoadingFiles.size())
        LoadOne(mLoadingFiles[mNextFile++]);
    const double total = static_cast<double>(mLoadingFiles.size());
    const double ratio = total > 0 ? mNextFile / total : 1.0;
    if (mNextFile >= mLoadingFiles.size()) {
        mLoading = false;
        mLoadingFiles.clear();
    }
    // Taken out first so that the callback may start the next load.
    Progress report = mLoading ? mOnProgress : std::move(mOnProgress);
    if (report)
        report(ratio);
}

void ResourceManager::LoadOne(const std::string& path)
{
    const std::filesystem::path file = std::filesystem::path(path).is_absolute() ? std::filesystem::path(path)
                                                                                  : std::filesystem::path(Root()) / path;
    const std::string name = AssetName(path);
    const std::string extension = file.extension().string();
    try {
        if (extension == ".png" || extension == ".jpg" || extension == ".jpeg") {
            mTextures[name] = engine::Texture::fromFile(file.string(), static_cast<float>(mScaleFactor), mUseMipMaps);
            BuildAtlas(name);
        } else if (extension == ".xml") {
            auto document = std::make_shared<pugi::xml_document>();
            const pugi::xml_parse_result result = document->load_file(file.c_str());
            if (!result) {
                engine::Log::warning("ResourceManager: " + file.string() + ": " + result.description());
                return;
            }
            mXmls[name] = document;
            BuildAtlas(name);
        } else {
            engine::Log::warning("ResourceManager: " + file.string() + ": unknown kind of file");
        }
    } catch (const std::exception& error) {
        engine::Log::warning("ResourceManager: " + file.string() + ": " + error.what());
    }
}

void ResourceManager::BuildAtlas(const std::string& name)
{
    const auto texture = mTextures.find(name);
    const auto xml = mXmls.find(name);
    if (texture == mTextures.end() || xml == mXmls.end())
        return;
    const pugi::xml_node atlas = xml->second->child("TextureAtlas");
    if (!atlas)
        return;
    RemoveTextureAtlas(name);
    std::vector<std::string>& names = mAtlases[name];
    // The description counts pixels; regions are given in the texture's points.
    const float scale = texture->second->scale() > 0 ? texture->second->scale() : 1.0f;
    const auto points = [scale](const pugi::xml_node& node, const char* attribute) {
        return node.attribute(attribute).as_float() / scale;
    };
    for (const pugi::xml_node sub : atlas.children("SubTexture")) {
        const std::string subName = sub.attribute("name").as_string();
        const engine::Rectangle region(points(sub, "x"), points(sub, "y"), points(sub, "width"), points(sub, "height"));
        std::optional<engine::Rectangle> frame;
        if (sub.attribute("frameWidth"))
            frame = engine::Rectangle(points(sub, "frameX"), points(sub, "frameY"), points(sub, "frameWidth"),
                points(sub, "frameHeight"));
        mSubTextures[subName] = engine::Texture::fromTexture(texture->second, region, frame);
        names.push_back(subName);
    }
}

std::shared_ptr<engine::Texture> ResourceManager::GetTexture(const std::string& name) const
{
    if (const auto found = mTextures.find(name); found != mTextures.end())
        return found->second;
    if (const auto found = mSubTextures.find(name); found != mSubTextures.end())
        return found->second;
    return nullptr;
}

std::vector<std::shared_ptr<engine::Texture>> ResourceManager::GetTextures(const std::string& prefix) const
{
    std::map<std::string, std::shared_ptr<engine::Texture>> found;
    for (const auto* table : {&mTextures, &mSubTextures})
        for (const auto& [name, texture] : *table)
            if (name.compare(0, prefix.size(), prefix) == 0)
                found.emplace(name, texture);
    std::vector<std::shared_ptr<engine::Texture>> out;
    for (auto& [name, texture] : found)
        out.push_back(texture);
    return out;
}

std::shared_ptr<pugi::xml_document> ResourceManager::GetXml(const std::string& name) const
{
    const auto found = mXmls.find(name);
    return found == mXmls.end() ? nullptr : found->second;
}

void ResourceManager::RemoveTexture(const std::string& name)
{
    mTextures.erase(name);
}

void ResourceManager::RemoveTextureAtlas(const std::string& name)
{
    const auto atlas = mAtlases.find(name);
    if (atlas == mAtlases.end())
        return;
    for (const std::string& sub : atlas->second)
        mSubTextures.erase(sub);
    mAtlases.erase(atlas);
}

void ResourceManager::RemoveXml(const std::string& name)
{
    mXmls.erase(name);
}
