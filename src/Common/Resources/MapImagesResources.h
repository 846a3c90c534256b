#pragma once

#include <functional>
#include <memory>

class ResourceManager;

// The world map's background, fourteen pictures per world, in an asset manager of its own
// so that the map loads one world at a time while the menu page shows.
class MapImagesResources {
public:
    static constexpr int PARTS = 14;

    // Takes the definition's scale factor and the platform's mip-map switch from the root.
    MapImagesResources();
    MapImagesResources(double scaleFactor, bool useMipMaps);

    // Queues the pictures of a world; the world that is held already is fatal.
    void EnqueueResources(int world);
    void RemoveResources();
    void Load(std::function<void(double)> onProgress);
    // The largest size in pixels that the map draws a picture at; pictures loaded from then
    // on leave out the mip levels that such a draw never reads.
    void SetLargestDrawnSize(double width, double height);

    const std::shared_ptr<ResourceManager>& ResManager() const { return mResManager; }
    // The world whose pictures were last queued; -1 for none.
    int LoadedWorld() const { return mLoadedWorld; }

private:
    std::shared_ptr<ResourceManager> mResManager;
    int mLoadedWorld = -1;
};
