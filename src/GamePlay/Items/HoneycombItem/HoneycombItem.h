#pragma once

#include <memory>

#include "GamePlay/Items/VisibleItem.h"

namespace engine {
class Image;
}

// The first link of the honey chain: a movable piece that matches only with honeycombs.
class HoneycombItem : public VisibleItem {
public:
    HoneycombItem();
    void OnNormalizeCoords() override;
    void Delete() override;

private:
    std::shared_ptr<engine::Image> mImage;
};
