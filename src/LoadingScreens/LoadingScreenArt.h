#pragma once

#include <memory>

namespace engine {
class DisplayObject;
class Texture;
}

// The pictures of the splash and the loading screens: from their textures, or drawn in
// their place while the art is missing.
class LoadingScreenArt {
public:
    LoadingScreenArt() = delete;
    // A gradient drawn opaque.
    static std::shared_ptr<engine::DisplayObject> Gradient(const std::shared_ptr<engine::Texture>& texture);
    static std::shared_ptr<engine::DisplayObject> Logo(const std::shared_ptr<engine::Texture>& texture);
};
