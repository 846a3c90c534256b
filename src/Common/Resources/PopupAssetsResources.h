#pragma once

#include "Common/Resources/Base/ResourcesGroup.h"

// Sheets loaded once, at the first page load, and kept for the run.
class PopupAssetsResources : public ResourcesGroup {
public:
    explicit PopupAssetsResources(std::shared_ptr<Resources> resources) : ResourcesGroup(std::move(resources), {{"PopupAssets", "PopupAssets/SpriteSheets/"}}) {}
    void EnqueueResources() { EnqueueOnce("PopupAssetsResources enqueued more than once"); }
};
