#pragma once

#include <string>
#include <string_view>

class ShapeData;
class ShapeItemsInfectingLinesData;

// The geometry shared by the line rule classes: every arm cell shoots across its arm.
class InfectingLinesRules {
public:
    InfectingLinesRules() = delete;

    // Raises "<className>::GetItemsInfectingLinesData - wrong shape: <type>" unless accepted.
    static void CheckShape(bool accepted, std::string_view className, int type);
    static void FillEmpty(ShapeItemsInfectingLinesData& table);
    static void FillAngular(ShapeData& shape, ShapeItemsInfectingLinesData& table, std::string_view className);
};
