/*
 * Implements attaching and detaching by forwarding each call to the one display object a subclass
 * supplies.
 */
#pragma once

#include "Common/Interfaces/ISpriteChild.h"
#include "engine/display/DisplayObjectContainer.h"

#include <memory>

// ISpriteChild for a component whose whole picture is one display object.
class LayerSpriteChild : public ISpriteChild {
public:
    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent) override { parent->addChild(SpriteChildObject()); }
    void AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index) override
    {
        parent->addChildAt(SpriteChildObject(), index);
    }
    void RemoveFromParent() override { SpriteChildObject()->removeFromParent(); }
    std::shared_ptr<engine::DisplayObjectContainer> GetParent() const override { return SpriteChildObject()->parent(); }

protected:
    // Called anew for each operation, and its result is dereferenced, so it must return the same
    // non-null object each time; otherwise RemoveFromParent would act on another object than
    // AddToParent did.
    virtual std::shared_ptr<engine::DisplayObject> SpriteChildObject() const = 0;
};
