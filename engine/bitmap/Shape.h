#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A recorded vector picture of filled shapes (colours 0xAARRGGBB, straight alpha), drawn
// into a Bitmap with Bitmap::drawShape. Fills are painted in the order they were added.
class Shape {
public:
    enum class Kind { Rect, RoundRect, Ellipse };
    struct Fill {
        Kind kind;
        float x, y, width, height; // bounding box; an ellipse fills it
        float radius;              // corner radius of a round rectangle
        std::uint32_t argb;
    };

    void fillRect(float x, float y, float width, float height, std::uint32_t argb) {
        fills_.push_back({Kind::Rect, x, y, width, height, 0.0f, argb});
    }
    void fillRoundRect(float x, float y, float width, float height, float radius, std::uint32_t argb) {
        fills_.push_back({Kind::RoundRect, x, y, width, height, radius, argb});
    }
    void fillCircle(float cx, float cy, float radius, std::uint32_t argb) {
        fillEllipse(cx, cy, radius, radius, argb);
    }
    void fillEllipse(float cx, float cy, float rx, float ry, std::uint32_t argb) {
        fills_.push_back({Kind::Ellipse, cx - rx, cy - ry, 2 * rx, 2 * ry, 0.0f, argb});
    }
    void clear() { fills_.clear(); }
    bool empty() const { return fills_.empty(); }
    const std::vector<Fill>& fills() const { return fills_; }

private:
    std::vector<Fill> fills_;
};

} // namespace engine
