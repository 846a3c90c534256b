#pragma once

#include <memory>

namespace engine {
class Image;
class Texture;
}

// Images made with the game's defaults, and texture-coordinate flips. The flips set all
// four corners at once: none adds to an earlier one, and SetDefaultUV undoes each.
class ImageRoutines {
public:
    ImageRoutines() = delete;

    // Untouchable, sized to the texture; with centrePivot the pivot sits in the middle,
    // snapped to the pixel grid. A null texture is fatal.
    static std::shared_ptr<engine::Image> NewDefaultImage(const std::shared_ptr<engine::Texture>& texture,
                                                          bool centrePivot = true);
    static void FlipImageHorz(engine::Image& image);
    static void FlipImageVert(engine::Image& image);
    static void FlipImageHorzVert(engine::Image& image);
    static void SetDefaultUV(engine::Image& image);
};
