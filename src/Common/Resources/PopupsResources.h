#pragma once

#include <string>
#include <vector>

#include "Common/Resources/Base/ResourcesGroup.h"

// Sheets loaded once, at the first page load, and kept for the run.
class PopupsResources : public ResourcesGroup {
public:
    explicit PopupsResources(std::shared_ptr<Resources> resources) : ResourcesGroup(std::move(resources), {{"Popups", "Popups/SpriteSheets/"}}) {}
    void EnqueueResources() { EnqueueOnce("PopupsResources enqueued more than once"); }
    // The goal picture that popups show for a berry colour, any hamster, a flower or honey.
    std::shared_ptr<engine::Texture> GetItemTexture_ForPopups(int type) const { return GetTexture(ItemTextureNameForPopups(type)); }
    static std::string ItemTextureNameForPopups(int type);
    // The textures the popup machinery, the level popups, notices and overlays draw from.
    static std::vector<std::string> AllTextureNames();
};
