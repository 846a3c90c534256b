#pragma once

#include "Common/Resources/Base/ResourcesGroup.h"

// The menu page's sheets: the map and its scenery animations.
class MenuResources : public ResourcesGroup {
public:
    explicit MenuResources(std::shared_ptr<Resources> resources);
    void EnqueueResources() { EnqueueSheets(); }
    void RemoveResources() { RemoveSheets(); }
};
