#pragma once

#include <string>
#include <string_view>

class ShapeData;
class ShapeItemsNeighborhoodInfectingData;

// The geometry shared by the neighbour-hit rule classes: the entries come from the shape's
// actual cells, so every arm length and orientation takes the same path.
class NeighborhoodInfectingRules {
public:
    NeighborhoodInfectingRules() = delete;

    // Raises "<className>::GetInfectingItemsData - wrong shape: <type>" unless accepted.
    static void CheckShape(bool accepted, std::string_view className, int type);
    static void FillLine(ShapeData& shape, ShapeItemsNeighborhoodInfectingData& table, int length);
    static void FillAngular(ShapeData& shape, ShapeItemsNeighborhoodInfectingData& table);
};
