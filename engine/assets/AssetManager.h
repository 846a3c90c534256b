#pragma once

#include "engine/core/MainThreadPoll.h"
#include "engine/events/EventDispatcher.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureAtlas.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_document;
}

namespace engine {

// Loads and keeps named assets: pictures as textures, texture atlases (a picture plus an
// XML description of the same name), XML and JSON documents. Each file is named by its
// file name without folders and extension. The queue is worked through across frames
// (from the main-thread poll), with progress from 0 to exactly 1; an unreadable file is
// logged and skipped. Several managers may exist, each with its own scale and assets.
class AssetManager : public EventDispatcher,
                     public Pollable,
                     public std::enable_shared_from_this<AssetManager> {
public:
    // Dispatched once when every texture lost with the graphics context is back.
    static constexpr const char* TEXTURES_RESTORED = "texturesRestored";
    using ProgressCallback = std::function<void(double ratio)>;

    static std::shared_ptr<AssetManager> create(float scaleFactor = 1.0f, bool useMipMaps = false);
    ~AssetManager() override;

    float scaleFactor() const { return scaleFactor_; }
    void setScaleFactor(float scale) { scaleFactor_ = scale; }
    bool useMipMaps() const { return useMipMaps_; }
    void setUseMipMaps(bool on) { useMipMaps_ = on; }
    // The largest size in pixels that this manager's pictures are drawn at, 0 by 0 for
    // any: pictures with mip levels leave out the top levels that no draw of that size
    // reads, so they take a quarter of the storage per level and look the same.
    void setLargestDrawnSize(float width, float height)
    {
        largestDrawnWidth_ = width;
        largestDrawnHeight_ = height;
    }
    bool verbose() const { return verbose_; }
    void setVerbose(bool on) { verbose_ = on; }
    // Relative paths are read below this folder (the packaged asset tree by default).
    const std::string& baseFolder() const { return baseFolder_; }
    void setBaseFolder(std::string folder) { baseFolder_ = std::move(folder); }
    // A relative path that the base folder lacks is fetched from this address followed by the
    // path, when one is set (the browser's package leaves out what only some screens use).
    const std::string& fetchFolder() const { return fetchFolder_; }
    void setFetchFolder(std::string address) { fetchFolder_ = std::move(address); }
    // Addresses (http, https) are fetched with this client.
    void setHttpClient(std::shared_ptr<HttpClient> client) { http_ = std::move(client); }
    // Local files worked through per frame.
    void setFilesPerFrame(int count) { filesPerFrame_ = count < 1 ? 1 : count; }

    // A path (relative to the base folder, or absolute) or an http(s) address.
    void enqueue(const std::string& pathOrUrl);
    void enqueue(const std::vector<std::string>& pathsOrUrls);
    // So that {"a.png", "a.xml"} is a list, never a string built from two pointers.
    void enqueue(std::initializer_list<std::string> pathsOrUrls)
    {
        enqueue(std::vector<std::string>(pathsOrUrls));
    }
    std::size_t queueLength() const { return queue_.size(); }
    // Starts working through the queue; files queued from now on wait for the next load.
    // One load at a time: a second call while loading throws std::logic_error.
    void loadQueue(ProgressCallback onProgress);
    bool isLoading() const { return loading_; }
    // Loads running in every manager: a stepped run waits on them by state, not by frames.
    static std::size_t loadingEverywhere();
    // Drops the queue and stops a running load; its callback is not called again.
    void purgeQueue();

    // A single texture or a sub-texture of any atlas; null when none has the name.
    std::shared_ptr<Texture> getTexture(const std::string& name) const;
    // All textures (single and in atlases) whose names start with prefix, in name order.
    std::vector<std::shared_ptr<Texture>> getTextures(const std::string& prefix = "") const;
    std::vector<std::string> getTextureNames(const std::string& prefix = "") const;
    std::shared_ptr<TextureAtlas> getTextureAtlas(const std::string& name) const;
    std::shared_ptr<const pugi::xml_document> getXml(const std::string& name) const;
    std::shared_ptr<const nlohmann::json> getObject(const std::string& name) const;

    // Adding under a name that is held replaces the held asset.
    void addTexture(const std::string& name, std::shared_ptr<Texture> texture);
    void addTextureAtlas(const std::string& name, std::shared_ptr<TextureAtlas> atlas);
    void addXml(const std::string& name, std::shared_ptr<pugi::xml_document> xml);
    void addObject(const std::string& name, std::shared_ptr<nlohmann::json> object);

    // Removing a name that is not held does nothing. The manager lets go of the asset;
    // its GPU storage goes when nothing else (an image on screen) holds it either.
    void removeTexture(const std::string& name);
    void removeTextureAtlas(const std::string& name);
    void removeXml(const std::string& name);
    void removeObject(const std::string& name);
    void purge(); // everything, queue included

    // After a lost graphics context: root textures of this manager that were lost, and
    // how many of them are back.
    int numLostTextures() const { return numLost_; }
    int numRestoredTextures() const { return numRestored_; }

    // "Menu/offline_products.xml" and "http://host/a/b.png?x=1" give "offline_products", "b".
    static std::string assetName(const std::string& pathOrUrl);

    void poll() override;

private:
    AssetManager(float scaleFactor, bool useMipMaps);
    struct Item;
    void startItem(Item& item);
    void processItem(Item& item);
    void submitAhead();
    void finishLoad();
    void onContextCreated();
    std::string resolve(const std::string& path) const;
    void log(const std::string& line) const;

    float scaleFactor_;
    bool useMipMaps_;
    float largestDrawnWidth_ = 0;
    float largestDrawnHeight_ = 0;
    bool verbose_ = false;
    int filesPerFrame_ = 2;
    std::string baseFolder_;
    std::string fetchFolder_;
    std::shared_ptr<HttpClient> http_;

    std::vector<std::string> queue_;
    std::vector<std::unique_ptr<Item>> loadItems_;
    std::size_t nextItem_ = 0;
    std::size_t submitted_ = 0; // items handed to the workers
    bool loading_ = false;
    void setLoading(bool loading);
    ProgressCallback onProgress_;
    std::vector<std::pair<std::string, std::shared_ptr<pugi::xml_document>>> pendingAtlases_; // name, description

    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::map<std::string, std::shared_ptr<TextureAtlas>> atlases_;
    std::map<std::string, std::shared_ptr<pugi::xml_document>> xmls_;
    std::map<std::string, std::shared_ptr<nlohmann::json>> objects_;

    EventDispatcher::ListenerId contextListener_ = 0;
    int numLost_ = 0;
    int numRestored_ = 0;
};

} // namespace engine
