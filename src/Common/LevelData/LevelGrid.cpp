/*
 * Turns the number text of a level element into a row-major table of cells. Read fetches the text
 * and the size from the level root, and ReadText sizes the table before filling it in one pass.
 * Cells the text has no number for stay 0.
 */
#include "Common/LevelData/LevelGrid.h"

#include <cstddef>
#include <algorithm>
#include <climits>

#include "Common/Constants/GamePlayConstants.h"
#include "Common/LevelData/XmlValues.h"

namespace {

// The reader refuses other sizes before any grid is read; this only keeps a grid read
// on its own within the board's tables.
int ClampSide(int side) { return std::clamp(side, 0, GamePlayConstants::MAX_POSSIBLE_LEVEL_SIZE); }

}  // namespace

void LevelGrid::Read(const pugi::xml_node& level, const char* element)
{
    pugi::xml_node root = XmlValues::Root(level);
    ReadText(root.child(element).text().get(), XmlValues::ElementInt(root, "width"), XmlValues::ElementInt(root, "height"));
}

void LevelGrid::ReadText(const char* text, int width, int height)
{
    mWidth = ClampSide(width);
    mHeight = ClampSide(height);
    mCells.assign(static_cast<size_t>(mWidth * mHeight), 0);
    const size_t count = mCells.size();
    size_t k = 0;
    bool inNumber = false;
    int number = 0;
    for (const char* c = text; c != nullptr && k < count; ++c) {
        if (*c >= '0' && *c <= '9') {
            const int digit = *c - '0';
            // Tested before multiplying, so a long number stops at INT_MAX instead of overflowing:
            // after 214748364 a digit 7 still fits, an 8 does not.
            number = number > (INT_MAX - digit) / 10 ? INT_MAX : number * 10 + digit;
            inNumber = true;
        } else if (inNumber) {
            mCells[k++] = number;
            number = 0;
            inNumber = false;
        }
        // Tested last, so that the terminator first stores a number that ends the text.
        if (*c == '\0') break;
    }
}

void LevelGrid::Clear()
{
    mWidth = 0;
    mHeight = 0;
    mCells.clear();
}
