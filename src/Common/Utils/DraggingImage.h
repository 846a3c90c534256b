#pragma once

#include <memory>

#include "engine/display/Image.h"

namespace engine {
class TouchEvent;
}

// A developer aid: an image that follows a one-finger drag and writes where it was left
// to the debug output.
class DraggingImage : public engine::Image {
public:
    static std::shared_ptr<DraggingImage> Create(std::shared_ptr<engine::Texture> texture);

    explicit DraggingImage(std::shared_ptr<engine::Texture> texture);

private:
    void OnTouch(engine::TouchEvent& event);
};
