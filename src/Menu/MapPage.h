#pragma once

#include <memory>

namespace engine {
class DisplayObjectContainer;
}

// The world map page.
class MapPage {
public:
    MapPage();
    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent);
    void RemoveFromParent();
    bool Attached() const;
    const std::shared_ptr<engine::DisplayObjectContainer>& Container() const { return mContainer; }

private:
    std::shared_ptr<engine::DisplayObjectContainer> mContainer;
};
