#pragma once

#include <memory>

class ResourceManager;

// The world map's background pictures, in an asset manager of their own. The map loads
// them per world when it shows.
class MapImagesResources {
public:
    MapImagesResources(double scaleFactor, bool useMipMaps);

    const std::shared_ptr<ResourceManager>& Manager() const { return mManager; }
    // The world whose pictures are loaded; 0 for none.
    int LoadedWorld() const { return mLoadedWorld; }
    void RemoveResources();

private:
    std::shared_ptr<ResourceManager> mManager;
    int mLoadedWorld = 0;
};
