#pragma once

#include <pugixml.hpp>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AssetManager;
class Texture;
class TextureAtlas;
}

// The asset manager of a resource group: the engine's asset manager plus the count of
// enqueue calls made since the last load was started. Files are named by their file name
// without folders and extension; a sheet (picture plus atlas description of one base name)
// serves each sub-texture by its own name.
class ResourceManager {
public:
    using Progress = std::function<void(double ratio)>;

    static std::shared_ptr<ResourceManager> Create(double scaleFactor, bool useMipMaps, bool verbose = false);

    // Folder that relative paths are read from (the packaged asset tree by default); applies
    // to managers created afterwards.
    static void SetAssetRoot(std::string folder);
    static const std::string& AssetRoot();

    // One call counts once, however many paths it queues.
    void Enqueue(const std::vector<std::string>& paths);
    void Enqueue(const std::string& path) { Enqueue(std::vector<std::string>{path}); }
    // The progress reaches 1 also for an empty queue and when a file is unreadable. The
    // count goes back to 0 when the load starts; later enqueues count toward the next one.
    void LoadQueue(Progress onProgress);
    int EnqueuedResources() const { return mEnqueuedResources; }
    int QueuedFileCount() const;
    bool IsLoading() const;

    std::shared_ptr<engine::Texture> GetTexture(const std::string& name) const;
    // Every texture whose name starts with prefix, in name order.
    std::vector<std::shared_ptr<engine::Texture>> GetTextures(const std::string& prefix) const;
    std::vector<std::string> GetTextureNames(const std::string& prefix = "") const;
    std::shared_ptr<engine::TextureAtlas> GetTextureAtlas(const std::string& name) const;
    std::shared_ptr<const pugi::xml_document> GetXml(const std::string& name) const;
    std::shared_ptr<const nlohmann::json> GetObject(const std::string& name) const;
    void RemoveTexture(const std::string& name);
    void RemoveTextureAtlas(const std::string& name);
    void RemoveXml(const std::string& name);
    // A texture, or a sheet held as an atlas under its base name.
    bool HasTexture(const std::string& name) const { return GetTexture(name) || GetTextureAtlas(name); }

    double ScaleFactor() const;
    bool UseMipMaps() const;
    bool Verbose() const;
    const std::shared_ptr<engine::AssetManager>& Assets() const { return mAssets; }

    // The asset name of a path: its file name without folders and extension.
    static std::string AssetName(const std::string& path);

private:
    explicit ResourceManager(std::shared_ptr<engine::AssetManager> assets) : mAssets(std::move(assets)) {}

    std::shared_ptr<engine::AssetManager> mAssets;
    int mEnqueuedResources = 0;
};
