#pragma once

#include "Common/DataStructures/IntCoordsVector.h"

class ShapeData;

class ItemsExclusion {
public:
    ItemsExclusion() = delete;

    // rest = the cells of group that are not in shape, in the order of group.
    static void ExcludeShapeFromGroup(ShapeData& shape, IntCoordsVector& group, IntCoordsVector& rest);
};
