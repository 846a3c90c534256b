#pragma once

#include "engine/geom/Point.h"

namespace engine {

struct Rectangle {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Rectangle() = default;
    Rectangle(float px, float py, float w, float h) : x(px), y(py), width(w), height(h) {}

    void setTo(float px, float py, float w, float h) { x = px; y = py; width = w; height = h; }
    void setEmpty() { setTo(0, 0, 0, 0); }
    float left() const { return x; }
    float top() const { return y; }
    float right() const { return x + width; }
    float bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0.0f || height <= 0.0f; }

    bool contains(float px, float py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    bool contains(const Point& p) const { return contains(p.x, p.y); }

    // The overlap of both; empty (zero size) when they do not meet.
    Rectangle intersection(const Rectangle& other) const;
    // The smallest rectangle holding both; an empty one contributes nothing.
    Rectangle united(const Rectangle& other) const;
    // Grows this rectangle so that it holds the point.
    void extend(float px, float py);

    bool operator==(const Rectangle&) const = default;
};

} // namespace engine
