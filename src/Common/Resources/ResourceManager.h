#pragma once

#include "engine/core/MainThreadPoll.h"

#include <pugixml.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture;
}

// The asset manager of a resource group: queues files by path, loads them one per frame
// with a progress callback, and serves them by their file name without folders and
// extension. Pictures become textures at the manager's scale factor; an atlas description
// (an XML "TextureAtlas" next to the picture of the same name) makes its sub-textures
// available by their own names. Counts the enqueue calls since the last load started.
class ResourceManager : public engine::Pollable, public std::enable_shared_from_this<ResourceManager> {
public:
    using Progress = std::function<void(double ratio)>;

    static std::shared_ptr<ResourceManager> Create(double scaleFactor, bool useMipMaps);

    // Folder that relative paths are read from (the packaged asset tree by default).
    static void SetAssetRoot(std::string folder);
    static const std::string& AssetRoot();

    void Enqueue(const std::vector<std::string>& paths);
    void Enqueue(const std::string& path) { Enqueue(std::vector<std::string>{path}); }
    // Starts loading what is queued; the progress reaches 1 also for an empty queue and
    // when a file is unreadable.
    void LoadQueue(Progress onProgress);
    int EnqueuedResources() const { return mEnqueuedResources; }
    int QueuedFileCount() const { return static_cast<int>(mQueue.size()); }
    bool IsLoading() const { return mLoading; }

    std::shared_ptr<engine::Texture> GetTexture(const std::string& name) const;
    std::vector<std::shared_ptr<engine::Texture>> GetTextures(const std::string& prefix) const;
    std::shared_ptr<pugi::xml_document> GetXml(const std::string& name) const;
    void RemoveTexture(const std::string& name);
    void RemoveTextureAtlas(const std::string& name);
    void RemoveXml(const std::string& name);
    bool HasTexture(const std::string& name) const { return GetTexture(name) != nullptr; }

    double ScaleFactor() const { return mScaleFactor; }
    void poll() override;

    // The asset name of a path: its file name without folders and extension.
    static std::string AssetName(const std::string& path);

private:
    ResourceManager(double scaleFactor, bool useMipMaps);
    void LoadOne(const std::string& path);
    void BuildAtlas(const std::string& name);

    double mScaleFactor;
    bool mUseMipMaps;
    int mEnqueuedResources = 0;
    std::vector<std::string> mQueue;
    std::vector<std::string> mLoadingFiles;
    std::size_t mNextFile = 0;
    bool mLoading = false;
    Progress mOnProgress;
    std::map<std::string, std::shared_ptr<engine::Texture>> mTextures;
    std::map<std::string, std::vector<std::string>> mAtlases;
    std::map<std::string, std::shared_ptr<engine::Texture>> mSubTextures;
    std::map<std::string, std::shared_ptr<pugi::xml_document>> mXmls;
};
