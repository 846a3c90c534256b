#pragma once

#include <memory>

namespace engine {
class DisplayObjectContainer;
}

// Attaching a component's root container to a parent.
class ISpriteChild {
public:
    virtual ~ISpriteChild() = default;
    // Appends as the topmost child; adding again to the same parent brings it to the front.
    virtual void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent) = 0;
    virtual void AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index) = 0;
    // Detaches without releasing; nothing happens when not attached.
    virtual void RemoveFromParent() = 0;
    virtual std::shared_ptr<engine::DisplayObjectContainer> GetParent() const = 0;
};
