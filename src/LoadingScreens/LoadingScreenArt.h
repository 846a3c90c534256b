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
    // Scales a gradient with a centred pivot to a square a tenth larger than the longer side
    // of a w x h screen and puts it at the screen's centre, so that no edge shows.
    static void CoverCentred(engine::DisplayObject& gradient, float w, float h);
};
