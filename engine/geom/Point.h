/*
 * A plain pair of floats, starting at the origin, with exact comparison and its distance from the
 * origin.
 */
#pragma once

#include <cmath>

namespace engine {

struct Point {
    float x = 0.0f;
    float y = 0.0f;

    Point() = default;
    Point(float px, float py) : x(px), y(py) {}

    void setTo(float px, float py) { x = px; y = py; }
    float length() const { return std::sqrt(x * x + y * y); }
    bool operator==(const Point&) const = default;
};

} // namespace engine
