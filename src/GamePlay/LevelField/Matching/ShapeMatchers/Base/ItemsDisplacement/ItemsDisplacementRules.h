#pragma once

#include <string>
#include <string_view>

class ShapeData;
class ItemsDisplacementData;

// The push regions shared by the push rule classes.
class ItemsDisplacementRules {
public:
    ItemsDisplacementRules() = delete;

    // Raises "<className>::GetItemsDisplacementData - wrong shape: <type>" unless accepted.
    static void CheckShape(bool accepted, std::string_view className, int type);
    static void FillEmpty(ItemsDisplacementData& table);
    // Every board cell in the shape's region, pushed away from the anchor.
    static void FillAngular(ShapeData& shape, ItemsDisplacementData& table, int width, int height);
    // Each line cell pushes its own row or column at half strength.
    static void FillFiveLine(ShapeData& shape, ItemsDisplacementData& table, int width, int height);
};
