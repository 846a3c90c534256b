#pragma once

#include <memory>

#include "engine/display/Image.h"
#include "engine/geom/Rectangle.h"

// Shows the part of a texture that a rectangle covers, on a quad of the rectangle's size.
// The bottom coordinate is limited to the texture's edge, so a rectangle reaching below
// the texture stretches the rest over the quad (the popup planks tile this way).
class MaskedImage : public engine::Image {
public:
    MaskedImage(const std::shared_ptr<engine::Texture>& texture, const engine::Rectangle& rectangle);
};
