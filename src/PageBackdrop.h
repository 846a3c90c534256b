#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class DisplayObjectContainer;
class Quad;
class TextField;
}

// What a page shows until its own screens are built: a gradient over the visible stage and
// the page's title in the middle.
class PageBackdrop {
public:
    PageBackdrop(std::uint32_t top, std::uint32_t bottom, const std::string& title);

    const std::shared_ptr<engine::DisplayObjectContainer>& Container() const { return mContainer; }
    const std::shared_ptr<engine::Quad>& Background() const { return mBackground; }
    // Fits the visible stage again.
    void Layout();

private:
    std::shared_ptr<engine::DisplayObjectContainer> mContainer;
    std::shared_ptr<engine::Quad> mBackground;
    std::shared_ptr<engine::TextField> mTitle;
    std::string mTitleText;
};
