#pragma once

#include <memory>

namespace engine {
class DisplayObjectContainer;
}
class PageBackdrop;

// The mobile start page.
class MainPage {
public:
    MainPage();
    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent);
    void RemoveFromParent();
    // True while attached.
    bool main_visible() const;
    const std::shared_ptr<engine::DisplayObjectContainer>& Container() const { return mContainer; }
    void OnResize();

private:
    std::shared_ptr<PageBackdrop> mBackdrop;
    std::shared_ptr<engine::DisplayObjectContainer> mContainer;
};
