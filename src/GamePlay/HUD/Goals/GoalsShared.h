#pragma once

#include <memory>

#include "Common/Interfaces/HUD/IHUD.h"
#include "engine/display/DisplayObjectContainer.h"

namespace engine {
class Clock;
class Image;
class Sound;
class Texture;
}
class HUDTextureCatalogue;

// What every goal display reaches: its variant's HUD textures, the gameplay clock and
// the effect sounds.
namespace GoalsShared {

std::shared_ptr<engine::Clock> Clock();
const HUDTextureCatalogue& HUDTextures(bool mobile);
std::shared_ptr<engine::Texture> FXTexture(const char* name);
std::shared_ptr<engine::Texture> FieldTexture(const char* name);
void PlayGoalReachedSound();
void PlayCameraSnapshotSound();
// Null for a missing texture, where a picture only decorates and its absence must not stop play.
std::shared_ptr<engine::Image> OptionalImage(const std::shared_ptr<engine::Texture>& texture);
engine::Point StageToLocal(const engine::DisplayObject& space, double stageX, double stageY);

}  // namespace GoalsShared

// The display tree of a goal display: one untouchable container, attached and detached
// as a HUD part.
template <class Interface>
class GoalPart : public Interface {
public:
    GoalPart() : mSprite(std::make_shared<engine::DisplayObjectContainer>()) { mSprite->setTouchable(false); }

    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent) override
    {
        if (parent && mSprite) parent->addChild(mSprite);
    }
    void AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index) override
    {
        if (parent && mSprite) parent->addChildAt(mSprite, index);
    }
    void RemoveFromParent() override
    {
        if (mSprite) mSprite->removeFromParent();
    }
    std::shared_ptr<engine::DisplayObjectContainer> GetParent() const override { return mSprite ? mSprite->parent() : nullptr; }
    const std::shared_ptr<engine::DisplayObjectContainer>& Sprite() const { return mSprite; }

protected:
    void DisposeSprite()
    {
        if (!mSprite) return;
        mSprite->removeFromParent();
        mSprite->dispose();
        mSprite.reset();
    }

    std::shared_ptr<engine::DisplayObjectContainer> mSprite;
};
