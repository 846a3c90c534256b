#pragma once

#include "engine/display/DisplayObjectContainer.h"

#include <memory>

// The container operations every HUD component implements the same way: they act on the
// component's own root container.
template <class... Interfaces>
class HUDSpriteChild : public Interfaces... {
public:
    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent) override { parent->addChild(mSprite); }
    void AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index) override
    {
        parent->addChildAt(mSprite, index);
    }
    void RemoveFromParent() override { mSprite->removeFromParent(); }
    std::shared_ptr<engine::DisplayObjectContainer> GetParent() const override { return mSprite->parent(); }

    const std::shared_ptr<engine::DisplayObjectContainer>& Sprite() const { return mSprite; }

protected:
    // Takes the container off its parent and drops what it holds; safe to call twice.
    void DisposeSprite()
    {
        mSprite->removeFromParent();
        mSprite->removeChildren(true);
    }

    std::shared_ptr<engine::DisplayObjectContainer> mSprite = std::make_shared<engine::DisplayObjectContainer>();
};
