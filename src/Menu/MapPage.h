#pragma once

#include <memory>

namespace engine {
class DisplayObjectContainer;
}
class PageBackdrop;

// The world map page.
class MapPage {
public:
    MapPage();
    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent);
    void RemoveFromParent();
    bool Attached() const;
    const std::shared_ptr<engine::DisplayObjectContainer>& Container() const { return mContainer; }
    void OnResize();

private:
    std::shared_ptr<PageBackdrop> mBackdrop;
    std::shared_ptr<engine::DisplayObjectContainer> mContainer;
};
