/*
 * Turns a rectangle in texture units into a quad size and corner coordinates from 0 to 1.
 */
#include "Common/Utils/MaskedImage.h"

#include <algorithm>

#include "engine/render/Texture.h"

MaskedImage::MaskedImage(const std::shared_ptr<engine::Texture>& texture, const engine::Rectangle& rectangle)
    : engine::Image(texture)
{
    const float w = texture->frameWidth();
    const float h = texture->frameHeight();
    quadWidth_ = rectangle.width;
    quadHeight_ = rectangle.height;
    const float left = rectangle.x / w;
    const float right = (rectangle.x + rectangle.width) / w;
    const float top = rectangle.y / h;
    // With a texture 100 high, a rectangle at y 80 and 40 high would end at 1.2; it ends at 1
    // instead.
    const float bottom = std::min(1.0f, (rectangle.y + rectangle.height) / h);
    setTexCoords(0, left, top);
    setTexCoords(1, right, top);
    setTexCoords(2, left, bottom);
    setTexCoords(3, right, bottom);
}
