#pragma once

#include <memory>

namespace engine {
class DisplayObjectContainer;
}

// The tooltip manager.
class HintManager {
public:
    HintManager();
    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& layer);
    void OnResize() {}
    void OnNormalizeCoords() {}

private:
    std::shared_ptr<engine::DisplayObjectContainer> mContainer;
};
