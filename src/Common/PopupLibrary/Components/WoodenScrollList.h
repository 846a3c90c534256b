#pragma once

#include <memory>

namespace engine {
class ScrollContainer;
}

// The scrolling list of the wooden popups (friend picker, inbox, debug log): its bars are
// always shown and skinned from the wooden scroll textures, and it runs on the root clock
// so that flings and springs move on.
class WoodenScrollList {
public:
    WoodenScrollList() = delete;
    // Vertical only unless `sideways`, which adds the horizontal bar as well.
    static std::shared_ptr<engine::ScrollContainer> Create(float width, float height, bool sideways = false);
};
