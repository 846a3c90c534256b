#pragma once

#include "Common/Resources/Base/ResourcesGroup.h"

// Sheets loaded once, at the first page load, and kept for the run.
class CharactersResources : public ResourcesGroup {
public:
    explicit CharactersResources(std::shared_ptr<Resources> resources) : ResourcesGroup(std::move(resources), {{"Characters", "Shared/SpriteSheets/"}}) {}
    void EnqueueResources() { EnqueueOnce("CharactersResources enqueued more than once"); }
    std::shared_ptr<engine::Texture> GetMiceCharacterTexture() const { return GetTexture("mice_character"); }
    std::shared_ptr<engine::Texture> GetDrAlbertCharacterTexture() const { return GetTexture("drAlbert_character"); }
};
