#pragma once

#include "Common/Resources/Base/ResourcesGroup.h"

// Sheets loaded once, at the first page load, and kept for the run.
class MapUIResources : public ResourcesGroup {
public:
    explicit MapUIResources(std::shared_ptr<Resources> resources) : ResourcesGroup(std::move(resources), {{"MapMobileUI", "UI/SpriteSheets/"}}) {}
    void EnqueueResources() { EnqueueOnce("MapUIResources enqueued more than once"); }
};
