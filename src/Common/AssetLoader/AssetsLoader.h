#pragma once

#include "Common/AssetLoader/AssetsProgress.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class EventDispatcher;
}
class Asset;

// The registry and queue of every remote asset of the run. An asset that fails is tried
// again, three attempts in a row at most; assets stay registered for the whole run.
class AssetsLoader {
public:
    AssetsLoader() = delete;

    static std::shared_ptr<Asset> getAsset(const std::string& key);
    static bool hasAsset(const std::string& key) { return getAsset(key) != nullptr; }
    static int AssetsCount() { return static_cast<int>(Registry().size()); }
    // Starts it now with loadNow; otherwise only when nothing registered is loading or waiting.
    static void addAsset(const std::shared_ptr<Asset>& asset, bool loadNow = false);
    static void removeAsset(const std::string& key);
    // False when a registered asset of one of the keys is not loaded; unknown keys count as loaded.
    static bool isCompleteLoaded(const std::vector<std::string>& keys);
    static AssetsProgress getProgress(const std::vector<std::string>& keys);
    static engine::EventDispatcher& EvDispatcher();
    static constexpr int MAX_ATTEMPTS = 3;

    // Tests: forget every asset.
    static void ResetForTests();

private:
    struct Entry {
        std::shared_ptr<Asset> asset;
        std::vector<std::pair<std::string, std::uint64_t>> listeners;
    };
    static std::vector<Entry>& Registry();
    static Entry* Find(const Asset* asset);
    static void StopListening(Entry& entry);
    static void OnComplete(const std::shared_ptr<Asset>& asset);
    static void OnFailure(const std::shared_ptr<Asset>& asset);
};
