#pragma once


// A push in field units, y growing downwards.
struct DisplacementForce {
    double x = 0;
    double y = 0;
};

// The push that a source cell puts on another cell: away from the source, falling off
// linearly to nothing at five cells.
class ItemDisplacementForceCalculator {
public:
    ItemDisplacementForceCalculator() = delete;

    static constexpr double DISPLACEMENT_MULTIPLIER = 15;
    static constexpr double DISPLACEMENT_MAX_DIST = 5;

    static void CalculateForce(int fromX, int fromY, int toX, int toY, DisplacementForce& out);
};
