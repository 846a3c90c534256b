/*
 * Combines rectangles by computing their outer or inner edges and turning these back into position
 * and size.
 */
#include "engine/geom/Rectangle.h"

#include <algorithm>

namespace engine {

Rectangle Rectangle::intersection(const Rectangle& other) const {
    float l = std::max(x, other.x);
    float t = std::max(y, other.y);
    float r = std::min(right(), other.right());
    float b = std::min(bottom(), other.bottom());
    // Rectangles that only share an edge count as apart.
    if (r <= l || b <= t) return Rectangle();
    return Rectangle(l, t, r - l, b - t);
}

Rectangle Rectangle::united(const Rectangle& other) const {
    if (isEmpty()) return other;
    if (other.isEmpty()) return *this;
    float l = std::min(x, other.x);
    float t = std::min(y, other.y);
    float r = std::max(right(), other.right());
    float b = std::max(bottom(), other.bottom());
    return Rectangle(l, t, r - l, b - t);
}

// Unlike united(), an empty rectangle still counts with its position: a default one extended by
// (5, 5) becomes (0, 0, 5, 5).
void Rectangle::extend(float px, float py) {
    float l = std::min(x, px), t = std::min(y, py);
    float r = std::max(right(), px), b = std::max(bottom(), py);
    setTo(l, t, r - l, b - t);
}

} // namespace engine
