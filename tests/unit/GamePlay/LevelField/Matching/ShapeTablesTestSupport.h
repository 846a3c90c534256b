#pragma once

#include <string>
#include <utility>
#include <vector>

#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"

namespace ShapeTablesTestSupport {

using Offsets = std::vector<std::pair<int, int>>;

// A shape of the given type whose cells are the offsets from the anchor, listed anchor first.
inline void MakeShape(ShapeData& shape, int type, int ax, int ay, const Offsets& offsets)
{
    shape.Reset();
    shape.ShapeType(type);
    for (auto [dx, dy] : offsets) shape.GetIntCoordsVectorInstance().AddPos(ax + dx, ay + dy);
}

inline std::string Offset(int x, int y, int ax, int ay) { return "(" + std::to_string(x - ax) + "," + std::to_string(y - ay) + ")"; }

}  // namespace ShapeTablesTestSupport
