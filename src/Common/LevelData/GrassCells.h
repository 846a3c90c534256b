#pragma once

#include <pugixml.hpp>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/LevelData/LevelGrid.h"

// Cells that have grass; a cell is set exactly where its number is 1.
class GrassCells : public IDeleteable {
public:
    void InitFromXML(const pugi::xml_node& level) { mGrid.Read(level, "grass"); }
    bool IsGrassCell(int x, int y) const { return mGrid.Cell(x, y) == 1; }
    void Delete() override { mGrid.Clear(); }

private:
    LevelGrid mGrid;
};
