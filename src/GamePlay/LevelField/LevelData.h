#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "Common/DataStructures/IntCoordsVector.h"
#include "Common/Interfaces/IDeleteable.h"
#include "Common/Items/Item.h"
#include "Common/Structs/IntPoint.h"

namespace Common::LevelData {
class LevelData;
}
class AllItemsFallingData;
class LevelFilling;

namespace GamePlay::LevelField {

// The logical board: one item code per cell and nothing of the screen. The cell objects
// live as long as the board; operations rewrite their types and marks.
class LevelData : public IDeleteable {
public:
    // Builds the grid from the level model; random start cells stay empty until LastInit.
    explicit LevelData(std::shared_ptr<const Common::LevelData::LevelData> levelModel);

    // Hands the random start cells to the filling: the iced ones first.
    void LastInit(LevelFilling& filling);

    int Width() const { return mLevelWidth; }
    int Height() const { return mLevelHeight; }
    bool IsInside(int x, int y) const { return x >= 0 && x < mLevelWidth && y >= 0 && y < mLevelHeight; }

    // Outside the board: the one shared invalid item.
    const Item& GetItem(int x, int y) const { return IsInside(x, y) ? mData[Index(x, y)] : mInvalidItemInstance; }
    int GetType(int x, int y) const { return GetItem(x, y).Type(); }
    // Ignored outside the board and on INVALID_ITEM cells.
    void SetItem(int x, int y, int type);
    void SwapItems(int x1, int y1, int x2, int y2);
    void MakeCellEmpty(int x, int y) { SetItem(x, y, Item::EMPTY_ITEM); }

    void GetSpotOfMatchableItems(int x, int y, IntCoordsVector& spot);
    // Hands every spot of more than minSize cells to onSpot (through spot), in the order of
    // their first cell row by row; onSpot returns true to stop.
    template <class OnSpot>
    void GetAllSpotsOfMatchableItemsBiggerThan(int minSize, IntCoordsVector& spot, OnSpot&& onSpot);

    // The gravity and refill solver.
    void FallDownAllSteps(AllItemsFallingData& fallingData);

    void Delete() override;

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y * mLevelWidth + x); }
    Item& Cell(int x, int y) { return mData[Index(x, y)]; }
    int TypeAt(int x, int y) const { return IsInside(x, y) ? mData[Index(x, y)].Type() : Item::INVALID_ITEM; }

    void ResetMarks();
    void FindSpotOfMatchableItems(int x, int y, IntCoordsVector& spot, int mark);

    void ShotDownWithPriorityRetainerItems();
    bool CanFallDown(int x, int y) const;
    bool CanFallLeft(int x, int y) const;
    bool CanFallRight(int x, int y) const;
    bool FallDownNextStep(AllItemsFallingData& fallingData, int step);
    void Record(AllItemsFallingData& fallingData, int fromX, int fromY, int toX, int toY, int step, int type);

    std::shared_ptr<const Common::LevelData::LevelData> mLevelModel;
    int mLevelWidth = 0;
    int mLevelHeight = 0;
    std::vector<Item> mData;
    Item mInvalidItemInstance{Item::INVALID_ITEM};

    std::vector<int> mRandomBerriesTypeVector;
    std::vector<IntPoint> mBerriesFreeToFillCells;
    std::vector<int> mRandomBerriesWithWeedsTypeVector;
    std::vector<IntPoint> mBerriesWithWeedsFreeToFillCells;
};

template <class OnSpot>
void LevelData::GetAllSpotsOfMatchableItemsBiggerThan(int minSize, IntCoordsVector& spot, OnSpot&& onSpot)
{
    ResetMarks();
    int mark = 0;
    for (int y = 0; y < mLevelHeight; ++y) {
        for (int x = 0; x < mLevelWidth; ++x) {
            if (!Cell(x, y).IsMatchable()) continue;
            spot.Clear();
            FindSpotOfMatchableItems(x, y, spot, ++mark);
            if (spot.Size() > minSize && onSpot()) {
                ResetMarks();
                return;
            }
        }
    }
    ResetMarks();
}

}  // namespace GamePlay::LevelField
