#pragma once

#include "Common/Resources/Base/ResourcesGroup.h"

#include <vector>

// The level page's sheets and one background picture per location.
class GamePlayResources : public ResourcesGroup {
public:
    explicit GamePlayResources(std::shared_ptr<Resources> resources);

    void EnqueueResources() { EnqueueSheets(); }
    void RemoveResources() { RemoveSheets(); }
    bool BackgroundForCurrentLocationIsLoaded();
    void EnqueueBackgroundForCurrentLocation();
    void RemoveAllLoadedBackgrounds() { RemoveBackgrounds(false); }
    void RemoveAllLoadedBackgroundButCurrent() { RemoveBackgrounds(true); }
    std::shared_ptr<engine::Texture> GetBackGround_Texture() const;

    // The background's texture name of a location (1-based).
    static std::string BackgroundName(int location);

private:
    std::vector<bool>& LoadedBackgrounds();
    static int CurrentLocation();
    void RemoveBackgrounds(bool keepCurrent);

    std::vector<bool> mLoadedBackgrounds;
    bool mLoadedBackgroundsMade = false;
};
