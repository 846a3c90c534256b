/*
 * Keeps remote assets in one process-wide list and starts waiting loads by priority, lowest number
 * first. addAsset hooks listeners onto the asset, and these lead either to OnComplete, which
 * announces the asset through EvDispatcher and then starts the next group, or to OnFailure, which
 * loads again or gives up. The list and the dispatcher are function statics shared by all callers,
 * with no locking here. Pointers from Find go stale once the list grows or shrinks.
 */
#include "Common/AssetLoader/AssetsLoader.h"

#include "Common/AssetLoader/Asset.h"
#include "Common/AssetLoader/AssetEvent.h"
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <climits>

std::vector<AssetsLoader::Entry>& AssetsLoader::Registry()
{
    static std::vector<Entry> registry;
    return registry;
}

engine::EventDispatcher& AssetsLoader::EvDispatcher()
{
    static engine::EventDispatcher dispatcher;
    return dispatcher;
}

void AssetsLoader::ResetForTests()
{
    for (Entry& entry : Registry())
        StopListening(entry);
    Registry().clear();
}

AssetsLoader::Entry* AssetsLoader::Find(const Asset* asset)
{
    for (Entry& entry : Registry())
        if (entry.asset.get() == asset)
            return &entry;
    return nullptr;
}

std::shared_ptr<Asset> AssetsLoader::getAsset(const std::string& key)
{
    for (const Entry& entry : Registry())
        if (entry.asset->key == key)
            return entry.asset;
    return nullptr;
}

void AssetsLoader::removeAsset(const std::string& key)
{
    auto& registry = Registry();
    const auto found = std::find_if(registry.begin(), registry.end(), [&](const Entry& entry) { return entry.asset->key == key; });
    if (found == registry.end())
        return;
    // Callers may still hold the asset after the list lets go of it, so its listeners have to come
    // off first.
    StopListening(*found);
    registry.erase(found);
}

void AssetsLoader::StopListening(Entry& entry)
{
    for (const auto& [type, id] : entry.listeners)
        entry.asset->removeEventListener(type, id);
    entry.listeners.clear();
}

void AssetsLoader::addAsset(const std::shared_ptr<Asset>& asset, bool loadNow)
{
    if (!asset)
        return;
    // Worked out before the new asset joins the list, since an asset not yet started counts as
    // waiting and would make the queue look busy.
    const bool busy = std::any_of(Registry().begin(), Registry().end(), [](const Entry& entry) {
        return entry.asset->isLoading || (!entry.asset->isLoaded && !entry.asset->isError);
    });
    Entry entry{asset, {}};
    // The listeners live on the asset, so a shared pointer inside them would keep the asset alive
    // through itself.
    std::weak_ptr<Asset> weak = asset;
    entry.listeners.emplace_back(AssetEvent::ASSET_LOADING_COMPLETE,
        asset->addEventListener(AssetEvent::ASSET_LOADING_COMPLETE, [weak](engine::Event&) {
            if (const auto loaded = weak.lock())
                OnComplete(loaded);
        }));
    for (const char* failure : {AssetEvent::ASSET_LOADING_IO_ERROR, AssetEvent::ASSET_LOADING_SECURITY_ERROR})
        entry.listeners.emplace_back(failure, asset->addEventListener(failure, [weak](engine::Event&) {
            if (const auto failed = weak.lock())
                OnFailure(failed);
        }));
    Registry().push_back(std::move(entry));
    if (loadNow || !busy)
        asset->load();
}

void AssetsLoader::OnComplete(const std::shared_ptr<Asset>& asset)
{
    if (Entry* entry = Find(asset.get()))
        StopListening(*entry);
    AssetEvent event(AssetEvent::ASSET_LOADING_COMPLETE, asset);
    EvDispatcher().dispatchEvent(event);
    auto& registry = Registry();
    // The next group starts when nothing is loading: with priorities 1, 1 and 2 waiting, both 1s
    // run together and the 2 starts once the later of them completes.
    if (std::any_of(registry.begin(), registry.end(), [](const Entry& e) { return e.asset->isLoading; }))
        return;
    int lowest = INT_MAX;
    for (const Entry& e : registry)
        if (!e.asset->isLoaded && !e.asset->isError)
            lowest = std::min(lowest, e.asset->priority);
    if (lowest == INT_MAX)
        return;
    // Copied: starting an asset may complete it at once and change the registry.
    std::vector<std::shared_ptr<Asset>> start;
    for (const Entry& e : registry)
        if (e.asset->priority == lowest && !e.asset->isLoaded && !e.asset->isLoading)
            start.push_back(e.asset);
    for (const auto& next : start)
        next->load();
}

void AssetsLoader::OnFailure(const std::shared_ptr<Asset>& asset)
{
    // A FailCount of 1 or 2 loads again with the listeners kept; at 3 the asset is given up and,
    // if critical, announced with a null asset pointer.
    if (asset->FailCount < MAX_ATTEMPTS) {
        asset->load();
        return;
    }
    if (Entry* entry = Find(asset.get()))
        StopListening(*entry);
    if (asset->isCritical()) {
        AssetEvent event(AssetEvent::ASSET_LOADING_IO_ERROR, nullptr);
        EvDispatcher().dispatchEvent(event);
    }
}

bool AssetsLoader::isCompleteLoaded(const std::vector<std::string>& keys)
{
    for (const Entry& entry : Registry())
        if (!entry.asset->isLoaded && std::find(keys.begin(), keys.end(), entry.asset->key) != keys.end())
            return false;
    return true;
}

AssetsProgress AssetsLoader::getProgress(const std::vector<std::string>& keys)
{
    AssetsProgress progress;
    for (const std::string& key : keys) {
        const auto asset = getAsset(key);
        if (!asset || asset->isError)
            continue;
        // A key given twice is counted twice. Failed assets stay out of both sums, so they cannot
        // hold the progress back.
        progress.bytesTotal += asset->bytesTotal;
        progress.bytesLoaded += asset->bytesLoaded;
    }
    return progress;
}
