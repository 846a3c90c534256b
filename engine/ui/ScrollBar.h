#pragma once

#include "engine/display/DisplayObjectContainer.h"
#include "engine/ui/ThreeSliceImage.h"

#include <memory>

namespace engine {

// An always-visible scroll bar: a track along the view's edge and a thumb whose length
// and place show which part of the content is in view. Both skins are three-slice images.
class ScrollBar : public DisplayObjectContainer {
public:
    using Direction = ThreeSliceImage::Direction;

    // The track texture may be null (a thumb alone).
    static std::shared_ptr<ScrollBar> create(Direction direction, std::shared_ptr<Texture> track,
                                             std::shared_ptr<Texture> thumb);
    ScrollBar(Direction direction, std::shared_ptr<Texture> track, std::shared_ptr<Texture> thumb);

    Direction direction() const { return direction_; }
    // Thickness across the bar: the thicker of the two skins.
    float thickness() const { return thickness_; }
    // length: the bar's length; view and content: lengths along the axis; position in 0..max.
    void update(float length, float viewLength, float contentLength, float position, float maxPosition);
    const std::shared_ptr<ThreeSliceImage>& thumb() const { return thumb_; }

private:
    Direction direction_;
    float thickness_;
    float minThumb_;
    std::shared_ptr<ThreeSliceImage> track_;
    std::shared_ptr<ThreeSliceImage> thumb_;
};

} // namespace engine
