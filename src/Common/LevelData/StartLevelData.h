#pragma once

#include <pugixml.hpp>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/LevelData/LevelGrid.h"

// The start grid: the level-file item id of every cell, random ids unresolved.
class StartLevelData : public IDeleteable {
public:
    void InitFromXML(const pugi::xml_node& level) { mGrid.Read(level, "startLevelData"); }
    // INVALID_ITEM (0) outside the board.
    int GetStartLevelDataCell(int x, int y) const { return mGrid.Cell(x, y); }
    int Width() const { return mGrid.Width(); }
    int Height() const { return mGrid.Height(); }
    void Delete() override { mGrid.Clear(); }

private:
    LevelGrid mGrid;
};
