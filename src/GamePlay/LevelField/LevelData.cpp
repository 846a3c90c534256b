/*
 * Implements the logical board: building it from the level model, finding connected spots of
 * matching items, and letting pieces fall and refill. A fall first reserves the empty cells that
 * belong to a column's own pieces or refill, then repeats single steps until no piece moves or
 * appears, recording a path for each piece. The spot searches share the marks in the cells and
 * rely on finding them all at zero, so each search clears them when done.
 */
#include "GamePlay/LevelField/LevelData.h"

#include <cstddef>
#include <string>

#include "Common/Items/ItemsProbability.h"
#include "Common/Items/ItemsTypeConvertor.h"
#include "Common/LevelData/LevelData.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelField/LevelArranger/AllItemsFallingData.h"
#include "GamePlay/LevelField/Reshuffle/LevelFilling.h"

namespace GamePlay::LevelField {

LevelData::LevelData(std::shared_ptr<const Common::LevelData::LevelData> levelModel)
    : mLevelModel(std::move(levelModel)),
      mLevelWidth(mLevelModel->LevelWidth()),
      mLevelHeight(mLevelModel->LevelHeight())
{
    const auto& probability = *mLevelModel->ItemsProbabilityInstance();
    const auto& start = *mLevelModel->StartLevelDataInstance();
    mData.reserve(static_cast<size_t>(mLevelWidth * mLevelHeight));
    // Cells are appended row by row to match Index: at width 9, cell (2,1) is element 1 * 9 + 2 =
    // 11.
    for (int y = 0; y < mLevelHeight; ++y) {
        for (int x = 0; x < mLevelWidth; ++x) {
            const int id = start.GetStartLevelDataCell(x, y);
            int type = ItemsTypeConvertor::XMLTypeToNativeType_RAW(id);
            if (type == Item::RANDOM_BERRY) {
                // The concrete type is drawn now but only listed; entry i of the type list and
                // entry i of the cell list are added together.
                mRandomBerriesTypeVector.push_back(ItemsTypeConvertor::XMLTypeToNativeType(id, probability));
                mBerriesFreeToFillCells.emplace_back(x, y);
                type = Item::EMPTY_ITEM;
            } else if (type == Item::RANDOM_BERRY_ICE) {
                mRandomBerriesWithWeedsTypeVector.push_back(ItemsTypeConvertor::XMLTypeToNativeType(id, probability));
                mBerriesWithWeedsFreeToFillCells.emplace_back(x, y);
                type = Item::EMPTY_ITEM;
            }
            mData.emplace_back(type);
        }
    }
}

void LevelData::LastInit(LevelFilling& filling)
{
    if (!mRandomBerriesWithWeedsTypeVector.empty()) {
        filling.FillLevelWithBerriesInWeeds(mRandomBerriesWithWeedsTypeVector, mBerriesWithWeedsFreeToFillCells,
                                            static_cast<int>(mRandomBerriesWithWeedsTypeVector.size()), *this);
    }
    // The lists are needed once only; with them emptied, a second call fills nothing.
    mRandomBerriesWithWeedsTypeVector = {};
    mBerriesWithWeedsFreeToFillCells = {};
    if (!mRandomBerriesTypeVector.empty()) {
        filling.FillLevelWithBerries(mRandomBerriesTypeVector, mBerriesFreeToFillCells, static_cast<int>(mRandomBerriesTypeVector.size()), *this);
    }
    mRandomBerriesTypeVector = {};
    mBerriesFreeToFillCells = {};
}

void LevelData::SetItem(int x, int y, int type)
{
    if (!IsInside(x, y)) return;
    Item& cell = Cell(x, y);
    if (cell.IsValid()) cell.Type(type);
}

// No caller swaps with a cell outside the board; such a swap changes nothing, so the
// shared invalid item keeps its type.
void LevelData::SwapItems(int x1, int y1, int x2, int y2)
{
    if (!IsInside(x1, y1) || !IsInside(x2, y2)) return;
    Item& a = Cell(x1, y1);
    Item& b = Cell(x2, y2);
    const int type = a.Type();
    a.Type(b.Type());
    b.Type(type);
}

void LevelData::ResetMarks()
{
    for (Item& cell : mData) cell.Mark(0);
}

void LevelData::FindSpotOfMatchableItems(int x, int y, IntCoordsVector& spot, int mark)
{
    Item& cell = Cell(x, y);
    // A marked cell ends the recursion, so each cell enters a spot once. In the walk over all
    // spots, a cell of an earlier spot returns here and leaves the new spot empty.
    if (cell.Mark() != 0) return;
    if (!cell.IsMatchable()) UtilFunctions::FatalError("LevelData::FindSpotOfMatchableItems - item is not matchable");
    // Marking must precede the recursion, or two matching neighbours would call each other without
    // end. The mark has to be non-zero.
    cell.Mark(mark);
    spot.AddPos(x, y);
    const int type = cell.Type();
    static constexpr int DX[4] = {-1, 1, 0, 0};
    static constexpr int DY[4] = {0, 0, -1, 1};
    for (int i = 0; i < 4; ++i) {
        const int nx = x + DX[i];
        const int ny = y + DY[i];
        if (Item::TwoItemsMatchWithEachOther(TypeAt(nx, ny), type)) FindSpotOfMatchableItems(nx, ny, spot, mark);
    }
}

void LevelData::GetSpotOfMatchableItems(int x, int y, IntCoordsVector& spot)
{
    if (!IsInside(x, y)) UtilFunctions::FatalError("LevelData::GetAdjacentBeries - Wrong coordinates");
    const Item& cell = Cell(x, y);
    if (!cell.IsMatchable()) UtilFunctions::FatalError("LevelData::GetSpotOfItems - wrong item: " + std::to_string(cell.Type()));
    spot.Clear();
    FindSpotOfMatchableItems(x, y, spot, 1);
    ResetMarks();
}

namespace {

// The retainer is excluded explicitly: it moves by its own rule in FallDownNextStep and gets no
// path.
bool IsFallingPiece(int type) { return Item::MustFall(type) && type != Item::FALL_DOWN_PRIORITY_RETAINER; }

}  // namespace

// Reserves empty cells so that pieces from other columns cannot slide in, as slides need
// EMPTY_ITEM. With a piece at row 1 and rows 2 to 4 empty, rows 2 to 4 are reserved for it. The
// second pass reserves each column's empty run from the top, which in this example is row 0. Empty
// cells below an obstacle stay open to slides.
void LevelData::ShotDownWithPriorityRetainerItems()
{
    for (int y = mLevelHeight - 1; y >= 0; --y) {
        for (int x = 0; x < mLevelWidth; ++x) {
            if (!IsFallingPiece(Cell(x, y).Type())) continue;
            for (int below = y + 1; below < mLevelHeight && Cell(x, below).IsEmpty(); ++below) {
                Cell(x, below).Type(Item::FALL_DOWN_PRIORITY_RETAINER);
            }
        }
    }
    for (int x = 0; x < mLevelWidth; ++x) {
        for (int y = 0; y < mLevelHeight && Cell(x, y).IsEmpty(); ++y) {
            Cell(x, y).Type(Item::FALL_DOWN_PRIORITY_RETAINER);
        }
    }
}

bool LevelData::CanFallDown(int x, int y) const
{
    return y < mLevelHeight - 1 && TypeAt(x, y + 1) == Item::EMPTY_ITEM;
}

// A slide needs an empty cell diagonally below, and the cell beside the piece must not be a side
// hindrance.
bool LevelData::CanFallLeft(int x, int y) const
{
    return x > 0 && y < mLevelHeight - 1 && TypeAt(x - 1, y + 1) == Item::EMPTY_ITEM && Item::IsNotSideHindrance(TypeAt(x - 1, y));
}

bool LevelData::CanFallRight(int x, int y) const
{
    return x < mLevelWidth - 1 && y < mLevelHeight - 1 && TypeAt(x + 1, y + 1) == Item::EMPTY_ITEM && Item::IsNotSideHindrance(TypeAt(x + 1, y));
}

void LevelData::Record(AllItemsFallingData& fallingData, int fromX, int fromY, int toX, int toY, int step, int type)
{
    if (!fallingData.AddStepForItem(fromX, fromY, toX, toY)) fallingData.AddNewEntry(fromX, fromY, toX, toY, step, type);
}

bool LevelData::FallDownNextStep(AllItemsFallingData& fallingData, int step)
{
    bool changed = false;
    // Going from the bottom up lets a whole column move in one step, since the cell below has been
    // vacated by the time the upper piece is visited. A moved piece lands in a row already
    // scanned, so it drops one row per step at most.
    for (int y = mLevelHeight - 1; y >= 0; --y) {
        for (int x = 0; x < mLevelWidth; ++x) {
            const int type = Cell(x, y).Type();
            if (type == Item::FALL_DOWN_PRIORITY_RETAINER) {
                // A reservation moves down like a piece, and the one with no empty cell below
                // disappears. With a piece at row 1 of five rows and rows 2 to 4 reserved, one
                // step leaves the piece at row 2 and rows 3 and 4 reserved.
                if (CanFallDown(x, y)) Cell(x, y + 1).Type(Item::FALL_DOWN_PRIORITY_RETAINER);
                Cell(x, y).Type(Item::EMPTY_ITEM);
                continue;
            }
            if (!IsFallingPiece(type)) continue;
            int toX = x;
            // Straight down wins over left, and left over right.
            if (CanFallDown(x, y)) {
                toX = x;
            } else if (CanFallLeft(x, y)) {
                toX = x - 1;
            } else if (CanFallRight(x, y)) {
                toX = x + 1;
            } else {
                // Waiting is recorded too, so that the position in a path keeps counting solver
                // steps. It does not set changed, or the solver would never end.
                Record(fallingData, x, y, x, y, step, type);
                continue;
            }
            Cell(toX, y + 1).Type(type);
            Cell(x, y).Type(Item::EMPTY_ITEM);
            Record(fallingData, x, y, toX, y + 1, step, type);
            changed = true;
        }
    }

    const auto& probability = *mLevelModel->ItemsProbabilityInstance();
    // Refill follows the moves, so it sees the cells just vacated, and a new piece first moves in
    // the next step. With a spawn map, the cells it allows are refilled; without one, the top row
    // is.
    if (const auto spawn = mLevelModel->SpawnCellsInstance()) {
        for (int y = 0; y < mLevelHeight; ++y) {
            for (int x = 0; x < mLevelWidth; ++x) {
                if (!spawn->IsCellSpawnable(x, y) || !Cell(x, y).IsEmpty()) continue;
                const int type = probability.GetRandomItem();
                Cell(x, y).Type(type);
                // A new path is opened directly, because Record could extend the path of another
                // piece that ends at (x, y - 1). The start lies one row above the spawn cell, so
                // for row 0 it is row -1.
                fallingData.AddNewEntry(x, y - 1, x, y, step, type, true);
                changed = true;
            }
        }
    } else {
        for (int x = 0; x < mLevelWidth; ++x) {
            if (!Cell(x, 0).IsEmpty()) continue;
            const int type = probability.GetRandomItem();
            Cell(x, 0).Type(type);
            fallingData.AddNewEntry(x, -1, x, 0, step, type, true);
            changed = true;
        }
    }
    return changed;
}

void LevelData::FallDownAllSteps(AllItemsFallingData& fallingData)
{
    // Returns the paths of the previous fall to the pool, so they must no longer be in use.
    fallingData.Reset();
    ShotDownWithPriorityRetainerItems();
    // Ends after the first step in which no piece moved or appeared; moving reservations alone do
    // not prolong it.
    for (int step = 0; FallDownNextStep(fallingData, step); ++step) {
    }
    // A reserved run under a top cell that never refills would otherwise stay on the
    // board as retainers; nothing but the solver knows that code.
    for (Item& cell : mData) {
        if (cell.IsFallDownPriorityRetainer()) cell.Type(Item::EMPTY_ITEM);
    }
    // Removes the waits recorded at the end, including those of the final step, and with them the
    // paths of pieces that never moved.
    fallingData.Normalize();
}

void LevelData::Delete()
{
    for (Item& cell : mData) cell.Delete();
    mInvalidItemInstance.Delete();
    mData.clear();
    mLevelModel.reset();
}

}  // namespace GamePlay::LevelField
