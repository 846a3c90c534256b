#pragma once

#include <cstddef>
#include <vector>

#include <pugixml.hpp>

// A grid text of a level file: whole numbers in row order, any run of other characters
// a separator. Numbers beyond width x height have no cell and are ignored.
class LevelGrid {
public:
    // Reads width and height from the level root and the numbers of the named element.
    void Read(const pugi::xml_node& level, const char* element);
    // The same on a bare text (tests, tools).
    void ReadText(const char* text, int width, int height);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    bool IsInside(int x, int y) const { return x >= 0 && x < mWidth && y >= 0 && y < mHeight; }
    int Cell(int x, int y) const { return IsInside(x, y) ? mCells[static_cast<size_t>(y * mWidth + x)] : 0; }
    void Clear();

private:
    int mWidth = 0;
    int mHeight = 0;
    std::vector<int> mCells;
};
