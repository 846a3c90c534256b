#pragma once

#include "Common/Resources/Base/ResourcesGroup.h"

// Sheets loaded once, at the first page load, and kept for the run.
class SharedResources : public ResourcesGroup {
public:
    explicit SharedResources(std::shared_ptr<Resources> resources) : ResourcesGroup(std::move(resources), {{"Shared", "Shared/SpriteSheets/"}}) {}
    void EnqueueResources() { EnqueueOnce("SharedResources enqueued more than once"); }
    std::shared_ptr<engine::Texture> GetMapLoaderGradientBg() const { return GetTexture("mapLoaderGradientBg"); }
};
