#pragma once

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/render/Texture.h"

#include <memory>

namespace engine {

// A texture cut in three along one axis: the two ends keep their size and the middle
// stretches, so a skin can take any length without its rounded ends distorting.
class ThreeSliceImage : public DisplayObjectContainer {
public:
    enum class Direction { Horizontal, Vertical };

    // capSize: length of each end in the texture's points (default a third of its length).
    static std::shared_ptr<ThreeSliceImage> create(std::shared_ptr<Texture> texture, Direction direction,
                                                   float capSize = -1.0f);
    ThreeSliceImage(std::shared_ptr<Texture> texture, Direction direction, float capSize);

    // Length along the direction; below the two ends together the ends shrink alike.
    void setLength(float length);
    float length() const { return length_; }
    // Thickness across the direction (scales the three parts across).
    void setThickness(float thickness);
    float thickness() const { return thickness_; }

private:
    void layout();

    Direction direction_;
    float cap_;
    float textureLength_;
    float textureThickness_;
    float length_;
    float thickness_;
    std::shared_ptr<Image> first_, middle_, last_;
};

} // namespace engine
