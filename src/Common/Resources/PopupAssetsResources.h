#pragma once

#include "Common/Resources/Base/ResourcesGroup.h"

#include <string>
#include <vector>

// Sheets loaded once, at the first page load, and kept for the run.
class PopupAssetsResources : public ResourcesGroup {
public:
    explicit PopupAssetsResources(std::shared_ptr<Resources> resources) : ResourcesGroup(std::move(resources), {{"PopupAssets", "PopupAssets/SpriteSheets/"}}) {}
    void EnqueueResources() { EnqueueOnce("PopupAssetsResources enqueued more than once"); }
    // The parts the notices' rabbit pictures are put together from.
    static std::vector<std::string> AllTextureNames()
    {
        return {"popup_rabbit_bg_brown", "popup_rabbit_bg_red", "popup_rabbit_body", "popup_rabbit_head_happy",
            "popup_rabbit_head_sad", "popup_rabbit_hands_down", "popup_rabbit_hands_shawl", "popup_rabbit_hands_wire",
            "popup_rabbit_hands_gold", "popup_gold_clock"};
    }
};
