/*
 * Runs the game's rules on one board and stops the process at the first rule that doesn't hold.
 * RunRules drives it: it builds the board, recogniser and move finder around one model, checks
 * shapes before and after the fall, then tries the proposed swap. The item table and the random
 * source are process-wide, so the table is loaded once at start and the seed is set before each
 * input's model is read.
 */
#pragma once

// What must hold after the rules have run on any board; a breach aborts the run so that
// the fuzzer keeps the input.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "Common/Items/Item.h"
#include "Common/Items/ItemsTypeConvertor.h"
#include "Common/Utils/RandomSource.h"
#include "Common/LevelData/LevelData.h"
#include "GamePlay/LevelField/Hints/HintTester/HintTester.h"
#include "GamePlay/LevelField/LevelArranger/AllItemsFallingData.h"
#include "GamePlay/LevelField/LevelArranger/ItemFallingDataPool.h"
#include "GamePlay/LevelField/LevelData.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeDataPool.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeRecognitor.h"
#include "GamePlay/LevelField/Reshuffle/LevelFilling.h"

namespace FuzzChecks {

inline void LoadShippedItemsTable()
{
    // The path is fixed at compile time. A table that fails to load aborts here, because nothing
    // after it could tell one item type from another.
    pugi::xml_document table;
    if (!table.load_file(ZESTREL_SOURCE_DIR "/assets/data/ItemsType.xml")) std::abort();
    ItemsTypeConvertor::ReadXMLItemsType(table);
}

// Each input draws its own fixed sequence, so a saved input replays the same run.
inline void SeedFrom(const uint8_t* data, size_t size)
{
    // Folds in each byte by xor, then multiplies, so the order of the bytes counts too. The
    // unsigned product wraps by definition, and an empty input simply seeds with the starting
    // constant.
    uint64_t seed = 1469598103934665603ULL;
    for (size_t i = 0; i < size; ++i) seed = (seed ^ data[i]) * 1099511628211ULL;
    RandomSource::Seed(seed);
}

inline void Require(bool condition, const char* what)
{
    // A plain test rather than assert, so it also works with NDEBUG. stderr is unbuffered, so the
    // message is out before abort, which need not flush streams.
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

inline void CheckShapes(GamePlay::LevelField::LevelData& board, ShapeRecognitor& recognitor, int itemsCount)
{
    ShapeDataPool pool(itemsCount);
    std::vector<std::shared_ptr<ShapeData>> shapes;
    recognitor.GetAllShapesInLevel(shapes, pool);
    // One counter per cell, indexed y * width + x, so itemsCount must cover the whole board. On a
    // board 5 wide, cell (2, 3) is counter 17.
    std::vector<int> used(static_cast<size_t>(itemsCount), 0);
    for (auto& shape : shapes) {
        auto& cells = shape->GetIntCoordsVectorInstance();
        // Must come before the anchor is read, since an empty shape has no element 0.
        Require(cells.Size() >= 3, "a shape of fewer than three cells");
        const int anchorType = board.GetType(cells.GetElementRef(0).x, cells.GetElementRef(0).y);
        for (int i = 0; i < cells.Size(); ++i) {
            const IntPoint& cell = cells.GetElementRef(i);
            Require(board.IsInside(cell.x, cell.y), "a shape cell outside the board");
            // Each cell is compared with the shape's first cell, not with its neighbour.
            Require(Item::TwoItemsMatchWithEachOther(anchorType, board.GetType(cell.x, cell.y)), "a shape of pieces that do not match");
            // The inside test above keeps this index in range. A second visit raises the counter
            // to 2 and fails, whether it comes from another shape or from the same one.
            Require(++used[static_cast<size_t>(cell.y * board.Width() + cell.x)] == 1, "a cell in two shapes");
        }
    }
    const bool anyShape = !shapes.empty();
    // The recogniser is asked in two ways, by list and by count, and both must agree on whether
    // the board holds a shape.
    Require(anyShape == (recognitor.ShapesCountInLevel() > 0), "shape count and shapes disagree");
    for (auto& shape : shapes) pool.ReleaseToPool(shape);
}

inline void CheckFall(GamePlay::LevelField::LevelData& board, int itemsCount)
{
    auto pool = std::make_shared<ItemFallingDataPool>(itemsCount);
    AllItemsFallingData list(pool);
    // Changes the board in place; the checks below compare the settled board with the paths
    // recorded in the list.
    board.FallDownAllSteps(list);
    for (int y = 0; y < board.Height(); ++y) {
        for (int x = 0; x < board.Width(); ++x) {
            const int type = board.GetType(x, y);
            Require(type != Item::FALL_DOWN_PRIORITY_RETAINER, "a retainer left on the board");
            Require(type != Item::RANDOM_BERRY && type != Item::RANDOM_BERRY_ICE, "a random code on the board");
            // Rows grow downward, so y + 1 is the cell beneath. The bottom row is left out because
            // it has none.
            if (Item::MustFall(type) && y + 1 < board.Height()) Require(board.GetType(x, y + 1) != Item::EMPTY_ITEM, "a piece over an empty cell");
        }
    }
    for (int i = 0; i < list.CountItemsInFalling(); ++i) {
        const ItemFallingData& record = list.GetItemFallingDataByID(i);
        Require(record.CountSteps() >= 2, "a path of fewer than two cells");
        const IntPoint* last = record.GetLastStep();
        Require(board.IsInside(last->x, last->y), "a path ending outside the board");
        Require(Item::MustFall(board.GetType(last->x, last->y)), "a path ending on a piece that does not fall");
        for (int s = 1; s < record.CountSteps(); ++s) {
            const int dy = record.GetStep(s).y - record.GetStep(s - 1).y;
            const int dx = record.GetStep(s).x - record.GetStep(s - 1).x;
            // A step may repeat a cell or go down one row, straight or diagonally: (2, 3) to (3,
            // 4) passes, (2, 3) to (3, 3) fails.
            Require((dy == 0 && dx == 0) || (dy == 1 && dx >= -1 && dx <= 1), "a path step that is no fall");
        }
    }
    list.Delete();
}

// Fills the random cells, then lets the board fall, recognises and looks for a move.
inline void RunRules(const std::shared_ptr<Common::LevelData::LevelData>& model)
{
    // The recogniser and the move finder share this board, so the fall and the swap below are seen
    // by both.
    auto board = std::make_shared<GamePlay::LevelField::LevelData>(model);
    auto recognitor = std::make_shared<ShapeRecognitor>(*model, board);
    auto hintTester = std::make_shared<HintTester>(board);
    LevelFilling filling(model->ItemsCount(), recognitor, hintTester);
    // Has to precede CheckFall, which rejects random codes still on the board.
    board->LastInit(filling);
    CheckShapes(*board, *recognitor, model->ItemsCount());
    CheckFall(*board, model->ItemsCount());
    CheckShapes(*board, *recognitor, model->ItemsCount());
    FromToIntCoords move;
    if (hintTester->GetItemsThatMustBeSwapped(&move)) {
        Require(Item::IsSwapable(board->GetType(move.xFrom, move.yFrom)) && Item::IsSwapable(board->GetType(move.xTo, move.yTo)),
                "a proposed swap of a piece that cannot be swapped");
        board->SwapItems(move.xFrom, move.yFrom, move.xTo, move.yTo);
        // The swap is not undone, as nothing reads the board after this.
        Require(recognitor->ShapesCountInLevel() > 0, "a proposed swap that makes no line");
    }
    // Released from the outside in: the filling was given the recogniser, and the recogniser was
    // given the board.
    filling.Delete();
    recognitor->Delete();
    board->Delete();
}

}  // namespace FuzzChecks
