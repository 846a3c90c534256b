/*
 * Cuts one texture into two caps and a middle and draws them as three child images, so that only
 * the middle stretches when the image gets longer. The constructor fixes the cuts; setLength() and
 * setThickness() change the target size and run layout() again, which places the three pieces.
 */
#include "engine/ui/ThreeSliceImage.h"

#include <algorithm>

namespace engine {

std::shared_ptr<ThreeSliceImage> ThreeSliceImage::create(std::shared_ptr<Texture> texture, Direction direction,
                                                         float capSize)
{
    auto image = std::make_shared<ThreeSliceImage>(std::move(texture), direction, capSize);
    // Children need the parent's shared handle, which the constructor cannot give.
    image->addChild(image->first_);
    image->addChild(image->middle_);
    image->addChild(image->last_);
    return image;
}

ThreeSliceImage::ThreeSliceImage(std::shared_ptr<Texture> texture, Direction direction, float capSize)
    : direction_(direction)
{
    const bool vertical = direction == Direction::Vertical;
    textureLength_ = vertical ? texture->height() : texture->width();
    textureThickness_ = vertical ? texture->width() : texture->height();
    // A negative size asks for thirds, so a texture 30 long gives caps of 10; a larger request is
    // cut to half the length, so the caps do not overlap.
    cap_ = capSize < 0 ? textureLength_ / 3.0f : std::min(capSize, textureLength_ / 2.0f);
    const float middle = std::max(textureLength_ - 2.0f * cap_, 0.0f);
    auto region = [&](float start, float size) {
        return vertical ? Rectangle(0, start, textureThickness_, size) : Rectangle(start, 0, size, textureThickness_);
    };
    first_ = Image::create(Texture::fromTexture(texture, region(0, cap_)));
    // A middle of no length still needs a sliver of texture to stretch.
    const float middleStart = middle > 0 ? cap_ : std::max(cap_ - 0.5f, 0.0f);
    // Caps of 15 on a texture 30 long leave no middle, so it samples 0.5 starting at 14.5.
    middle_ = Image::create(Texture::fromTexture(texture, region(middleStart, std::max(middle, 0.5f))));
    last_ = Image::create(Texture::fromTexture(texture, region(textureLength_ - cap_, cap_)));
    length_ = textureLength_;
    thickness_ = textureThickness_;
    layout();
}

void ThreeSliceImage::setLength(float length)
{
    length_ = std::max(length, 0.0f);
    layout();
}

void ThreeSliceImage::setThickness(float thickness)
{
    thickness_ = std::max(thickness, 0.0f);
    layout();
}

void ThreeSliceImage::layout()
{
    // Below the length of both caps they shrink evenly and the middle vanishes: caps of 10 at
    // length 12 become 6 each.
    const float cap = std::min(cap_, length_ / 2.0f);
    const float middle = std::max(length_ - 2.0f * cap, 0.0f);
    const bool vertical = direction_ == Direction::Vertical;
    auto place = [&](Image& image, float start, float size) {
        if (vertical) {
            image.setX(0);
            image.setY(start);
            image.setWidth(thickness_);
            image.setHeight(size);
        } else {
            image.setX(start);
            image.setY(0);
            image.setWidth(size);
            image.setHeight(thickness_);
        }
        // A piece without length is hidden rather than drawn at zero size.
        image.setVisible(size > 0);
    };
    place(*first_, 0, cap);
    place(*middle_, cap, middle);
    place(*last_, cap + middle, cap);
}

} // namespace engine
