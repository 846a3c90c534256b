/*
 * Sizes and places a thumb over an optional track, both stretched as three-slice images. The bar
 * keeps no scroll state: its owner calls update() with the current lengths and position, and the
 * thumb is laid out afresh from them. Lengths run along the bar's direction, and the thinner skin
 * is centred across the thicker one.
 */
#include "engine/ui/ScrollBar.h"

#include <algorithm>

namespace engine {

std::shared_ptr<ScrollBar> ScrollBar::create(Direction direction, std::shared_ptr<Texture> track,
                                             std::shared_ptr<Texture> thumb)
{
    auto bar = std::make_shared<ScrollBar>(direction, std::move(track), std::move(thumb));
    // Children need the parent's shared handle, which the constructor cannot give.
    if (bar->track_)
        bar->addChild(bar->track_);
    bar->addChild(bar->thumb_);
    return bar;
}

ScrollBar::ScrollBar(Direction direction, std::shared_ptr<Texture> track, std::shared_ptr<Texture> thumb)
    : direction_(direction)
{
    const bool vertical = direction == Direction::Vertical;
    auto across = [vertical](const Texture& t) { return vertical ? t.width() : t.height(); };
    // The thumb is read without a check, so its texture must not be null; only the track is
    // optional.
    thickness_ = across(*thumb);
    if (track) {
        thickness_ = std::max(thickness_, across(*track));
        track_ = ThreeSliceImage::create(track, direction);
    }
    // The thumb never gets shorter than its two ends.
    minThumb_ = vertical ? thumb->height() * 2.0f / 3.0f : thumb->width() * 2.0f / 3.0f;
    thumb_ = ThreeSliceImage::create(thumb, direction);
    setTouchable(false); // touches go through to the content
}

void ScrollBar::update(float length, float viewLength, float contentLength, float position, float maxPosition)
{
    const bool vertical = direction_ == Direction::Vertical;
    if (track_) {
        track_->setLength(length);
        const float offset = (thickness_ - track_->thickness()) / 2.0f;
        vertical ? track_->setX(offset) : track_->setY(offset);
    }
    // Content 400 long in a view of 100 gives 0.25, so a bar of 200 has a thumb of 50. Empty or
    // fitting content fills the whole bar.
    const float visible = contentLength > 0 ? std::min(1.0f, viewLength / contentLength) : 1.0f;
    float thumbLength = std::max(length * visible, std::min(minThumb_, length));
    // Pulled past an edge the thumb shrinks, as the content springs back.
    float start = 0;
    if (maxPosition > 0) {
        if (position < 0) {
            // Pulled back by 20, that thumb of 50 becomes 30; it stops shrinking at half its usual
            // minimum.
            thumbLength = std::max(thumbLength + position, std::min(minThumb_, length) / 2.0f);
        } else if (position > maxPosition) {
            thumbLength = std::max(thumbLength - (position - maxPosition), std::min(minThumb_, length) / 2.0f);
            start = length - thumbLength;
        } else {
            // At position 150 of 300 the thumb of 50 starts at (200 - 50) * 0.5 = 75.
            start = (length - thumbLength) * (position / maxPosition);
        }
    }
    thumb_->setLength(thumbLength);
    const float offset = (thickness_ - thumb_->thickness()) / 2.0f;
    if (vertical) {
        thumb_->setX(offset);
        thumb_->setY(start);
    } else {
        thumb_->setX(start);
        thumb_->setY(offset);
    }
}

} // namespace engine
