/*
 * Finds shapes by measuring the unbroken runs around each cell and testing the shape types against
 * them. GetAllShapesInLevel goes through the board's groups, GetBestShape picks one winner at a
 * time, and the fill methods turn that winner into a list of cells. The matrix, the best candidate
 * and the two group vectors are working state shared between calls. A fill therefore has to happen
 * before the runs are computed again, and searches on one instance must not overlap.
 */
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeRecognitor.h"

#include "Common/Constants/GamePlayConstants.h"
#include "Common/Items/Item.h"
#include "Common/LevelData/LevelData.h"
#include "Common/Units/Direction.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelField/LevelData.h"
#include "GamePlay/LevelField/Matching/ItemsExclusion.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeDataPool.h"

// The matrix size uses mWidth and mHeight, which works because they are declared before mMatrix:
// members are initialised in declaration order, not in the order of this list.
ShapeRecognitor::ShapeRecognitor(const Common::LevelData::LevelData& levelModel, std::shared_ptr<GamePlay::LevelField::LevelData> board)
    : mWidth(levelModel.LevelWidth()),
      mHeight(levelModel.LevelHeight()),
      mBoard(std::move(board)),
      mMatrix(static_cast<size_t>(mWidth * mHeight)),
      mGroup(levelModel.ItemsCount()),
      mRest(levelModel.ItemsCount())
{
    const auto& config = *levelModel.AllMatchesConfigInstance();
    for (int type = ShapeType::FIRST_SHAPE_TYPE; type <= ShapeType::LAST_SHAPE_TYPE; ++type) {
        // Priorities are indexed by the type code itself, which is why the array has
        // LAST_SHAPE_TYPE + 1 slots.
        mPriorities[static_cast<size_t>(type)] = config.GetShapeConfig(type).Priority();
    }
}

// Compares the types of neighbouring pieces on the board directly, without groups, and overwrites
// the matrix.
int ShapeRecognitor::ShapesCountInLevel()
{
    const GamePlay::LevelField::LevelData& board = *mBoard;
    for (ShapeMatrixItem& item : mMatrix) item.Reset();
    for (int y = 0; y < mHeight; ++y) {
        for (int x = 0; x < mWidth; ++x) {
            const int type = board.GetType(x, y);
            ShapeMatrixItem& item = At(x, y);
            if (y > 0 && Item::TwoItemsMatchWithEachOther(type, board.GetType(x, y - 1))) item.UpItems = At(x, y - 1).UpItems + 1;
            if (x > 0 && Item::TwoItemsMatchWithEachOther(type, board.GetType(x - 1, y))) item.LeftItems = At(x - 1, y).LeftItems + 1;
        }
    }
    int count = 0;
    // Goes backwards so that the cells to the right and below have their final runs before they
    // are read.
    for (int y = mHeight - 1; y >= 0; --y) {
        for (int x = mWidth - 1; x >= 0; --x) {
            const int type = board.GetType(x, y);
            ShapeMatrixItem& item = At(x, y);
            if (x < mWidth - 1 && Item::TwoItemsMatchWithEachOther(type, board.GetType(x + 1, y))) item.RightItems = At(x + 1, y).RightItems + 1;
            if (y < mHeight - 1 && Item::TwoItemsMatchWithEachOther(type, board.GetType(x, y + 1))) item.DownItems = At(x, y + 1).DownItems + 1;
            // Counts starting cells, not separate shapes: a lone row of five has right runs 4, 3,
            // 2, 1, 0 and adds 3. A cell with both runs long enough adds only 1.
            if (item.DownItems >= 2 || item.RightItems >= 2) ++count;
        }
    }
    return count;
}

// Measures runs by membership in the group instead of by piece type, so the group should hold only
// pieces that match one another.
void ShapeRecognitor::ComputeGroupRuns(IntCoordsVector& group)
{
    // Flags left from an earlier group would lengthen the runs of this one.
    for (ShapeMatrixItem& item : mMatrix) item.Reset();
    for (int i = 0; i < group.Size(); ++i) {
        const IntPoint& cell = group.GetElementRef(i);
        // Positions off the board are dropped, because At would turn them into another cell: with
        // a width of 8, (8, 0) has the same index as (0, 1).
        if (cell.x >= 0 && cell.x < mWidth && cell.y >= 0 && cell.y < mHeight) At(cell.x, cell.y).IsShapeItem = true;
    }
    // Runs build on the neighbour already visited: members at x 2, 3 and 4 of a row get LeftItems
    // 0, 1 and 2. The backward pass below gives them RightItems 2, 1 and 0.
    for (int y = 0; y < mHeight; ++y) {
        for (int x = 0; x < mWidth; ++x) {
            ShapeMatrixItem& item = At(x, y);
            if (!item.IsShapeItem) continue;
            if (y > 0 && At(x, y - 1).IsShapeItem) item.UpItems = At(x, y - 1).UpItems + 1;
            if (x > 0 && At(x - 1, y).IsShapeItem) item.LeftItems = At(x - 1, y).LeftItems + 1;
        }
    }
    for (int y = mHeight - 1; y >= 0; --y) {
        for (int x = mWidth - 1; x >= 0; --x) {
            ShapeMatrixItem& item = At(x, y);
            if (!item.IsShapeItem) continue;
            if (x < mWidth - 1 && At(x + 1, y).IsShapeItem) item.RightItems = At(x + 1, y).RightItems + 1;
            if (y < mHeight - 1 && At(x, y + 1).IsShapeItem) item.DownItems = At(x, y + 1).DownItems + 1;
        }
    }
}

// Looking down and right is enough, since each shape type contains a straight three, and the top
// or left cell of that three has a run of at least 2. Cells outside the group keep runs of 0.
bool ShapeRecognitor::AnyShapeExistInGroup(IntCoordsVector& group)
{
    ComputeGroupRuns(group);
    for (const ShapeMatrixItem& item : mMatrix) {
        if (item.DownItems >= 2 || item.RightItems >= 2) return true;
    }
    return false;
}

// Tries each type on each member cell and keeps one winner: higher priority first, then larger
// size. On a full tie the earlier one stays, so the order is top row first, then left to right,
// then lower type code.
bool ShapeRecognitor::GetBestShape(IntCoordsVector& group, ShapeData& out)
{
    out.Reset();
    ComputeGroupRuns(group);
    mBestShapeMatrixItem.Reset();
    bool found = false;
    for (int y = 0; y < mHeight; ++y) {
        for (int x = 0; x < mWidth; ++x) {
            const ShapeMatrixItem& item = At(x, y);
            if (!item.IsShapeItem) continue;
            for (int type = ShapeType::FIRST_SHAPE_TYPE; type <= ShapeType::LAST_SHAPE_TYPE; ++type) {
                const int size = item.GetShapeSize(type);
                if (size <= 0) continue;
                const int priority = mPriorities[static_cast<size_t>(type)];
                // The first candidate is taken whatever its priority; compared with the reset
                // values of 0, a negative priority would lose. After that, at equal priority, size
                // 6 replaces size 5, but a second 6 does not replace the first.
                if (!found || mBestShapeMatrixItem.IsWorseThan(priority, size)) {
                    mBestShapeMatrixItem.Update(x, y, type, priority, size);
                    found = true;
                }
            }
        }
    }
    if (!found) return false;
    // G, T and cross fills read the run lengths again, so the matrix must still be the one
    // computed above.
    FillShapeData(out);
    return true;
}

void ShapeRecognitor::GetAllShapesInLevel(std::vector<std::shared_ptr<ShapeData>>& shapes, ShapeDataPool& pool)
{
    // One record is held ahead, because GetBestShape needs somewhere to write before it is known
    // whether a shape exists.
    std::shared_ptr<ShapeData> record = pool.GetInstanceFromPool();
    // The call asks for groups bigger than its argument, hence the minus one to let groups of
    // exactly MIN_SHAPE_SIZE through.
    mBoard->GetAllSpotsOfMatchableItemsBiggerThan(GamePlayConstants::MIN_SHAPE_SIZE - 1, mGroup, [&]() {
        while (GetBestShape(mGroup, *record)) {
            shapes.push_back(record);
            ItemsExclusion::ExcludeShapeFromGroup(*record, mGroup, mRest);
            // The next search measures its runs on the remainder only, so cells already given to a
            // shape cannot count towards another.
            mRest.CopyTo(mGroup);
            // The previous record now belongs to the result list, and searching into it again
            // would reset it.
            record = pool.GetInstanceFromPool();
        }
        return false;
    });
    // The last search of a group fails and leaves its record unused, so exactly one goes back,
    // even if no group was found.
    pool.ReleaseToPool(std::move(record));
}

void ShapeRecognitor::FillShapeData(ShapeData& out)
{
    const int type = mBestShapeMatrixItem.ShapeType;
    if (ShapeType::IsThreeLine(type)) {
        FillShapeDataAsThreeLine(out);
    } else if (ShapeType::IsFourLine(type)) {
        FillShapeDataAsFourLine(out);
    } else if (ShapeType::IsFiveLine(type)) {
        FillShapeDataAsFiveLine(out);
    } else if (ShapeType::IsG(type)) {
        FillShapeDataAsGShaped(out);
    } else if (ShapeType::IsT(type)) {
        FillShapeDataAsTShaped(out);
    } else if (ShapeType::IsCross(type)) {
        FillShapeDataAsCrossShaped(out);
    } else {
        UtilFunctions::FatalError("FillShapeData - Wrong bestShapeMatrixItem");
    }
}

namespace {

// Puts the anchor in as cell 0; the arms are appended after it.
void StartShape(ShapeData& out, int type, int x, int y)
{
    out.Reset();
    out.ShapeType(type);
    out.GetIntCoordsVectorInstance().AddPos(x, y);
}

}  // namespace

void ShapeRecognitor::FillShapeDataAsThreeLine(ShapeData& out)
{
    const int type = mBestShapeMatrixItem.ShapeType;
    if (!ShapeType::IsThreeLine(type)) UtilFunctions::FatalError("FillShapeDataAsThreeLine - is not three line");
    StartShape(out, type, mBestShapeMatrixItem.x, mBestShapeMatrixItem.y);
    // Adds a fixed number of cells, not the whole run: a three-line chosen where the run is longer
    // still gets the anchor plus 2.
    AddItemsToShapeData(out, type == ShapeType::THREE_V_LINE ? Direction::DOWN : Direction::RIGHT, 2);
}

void ShapeRecognitor::FillShapeDataAsFourLine(ShapeData& out)
{
    const int type = mBestShapeMatrixItem.ShapeType;
    if (!ShapeType::IsFourLine(type)) UtilFunctions::FatalError("FillShapeDataAsFourLine - is not four line");
    StartShape(out, type, mBestShapeMatrixItem.x, mBestShapeMatrixItem.y);
    AddItemsToShapeData(out, type == ShapeType::FOUR_V_LINE ? Direction::DOWN : Direction::RIGHT, 3);
}

void ShapeRecognitor::FillShapeDataAsFiveLine(ShapeData& out)
{
    const int type = mBestShapeMatrixItem.ShapeType;
    if (!ShapeType::IsFiveLine(type)) UtilFunctions::FatalError("FillShapeDataAsFiveLine - is not five line");
    StartShape(out, type, mBestShapeMatrixItem.x, mBestShapeMatrixItem.y);
    // A FIVE_H_LINE anchored at (1, 4) gets x 1 to 5 in order, so cell 2 is (3, 4), the middle.
    AddItemsToShapeData(out, type == ShapeType::FIVE_V_LINE ? Direction::DOWN : Direction::RIGHT, 4);
}

// The anchor is the corner. Both arms are added at full run length, horizontal first, so the cell
// count agrees with GetShapeSize: G_LEFT_UP with LeftItems 2 and UpItems 3 has 2 + 3 + 1 = 6
// cells.
void ShapeRecognitor::FillShapeDataAsGShaped(ShapeData& out)
{
    const int type = mBestShapeMatrixItem.ShapeType;
    if (!ShapeType::IsG(type)) UtilFunctions::FatalError("FillShapeDataAsGShaped - is not G shaped");
    const ShapeMatrixItem& item = At(mBestShapeMatrixItem.x, mBestShapeMatrixItem.y);
    StartShape(out, type, mBestShapeMatrixItem.x, mBestShapeMatrixItem.y);
    const bool left = type == ShapeType::G_LEFT_UP || type == ShapeType::G_LEFT_DOWN;
    const bool up = type == ShapeType::G_LEFT_UP || type == ShapeType::G_RIGHT_UP;
    AddItemsToShapeData(out, left ? Direction::LEFT : Direction::RIGHT, left ? item.LeftItems : item.RightItems);
    AddItemsToShapeData(out, up ? Direction::UP : Direction::DOWN, up ? item.UpItems : item.DownItems);
}

void ShapeRecognitor::FillShapeDataAsTShaped(ShapeData& out)
{
    const int type = mBestShapeMatrixItem.ShapeType;
    if (!ShapeType::IsT(type)) UtilFunctions::FatalError("FillShapeDataAsTShaped - is not T shaped");
    const ShapeMatrixItem& item = At(mBestShapeMatrixItem.x, mBestShapeMatrixItem.y);
    StartShape(out, type, mBestShapeMatrixItem.x, mBestShapeMatrixItem.y);
    // The stem, which needs a run of at least 2, goes in before the two halves of the bar, which
    // need 1 each. The run opposite the stem is left out; if there is one, the cross holds for
    // this cell too, and priority and size decide between them.
    switch (type) {
    case ShapeType::T_DOWN:
        AddItemsToShapeData(out, Direction::DOWN, item.DownItems);
        AddItemsToShapeData(out, Direction::LEFT, item.LeftItems);
        AddItemsToShapeData(out, Direction::RIGHT, item.RightItems);
        break;
    case ShapeType::T_UP:
        AddItemsToShapeData(out, Direction::UP, item.UpItems);
        AddItemsToShapeData(out, Direction::LEFT, item.LeftItems);
        AddItemsToShapeData(out, Direction::RIGHT, item.RightItems);
        break;
    case ShapeType::T_LEFT:
        AddItemsToShapeData(out, Direction::LEFT, item.LeftItems);
        AddItemsToShapeData(out, Direction::UP, item.UpItems);
        AddItemsToShapeData(out, Direction::DOWN, item.DownItems);
        break;
    // T_RIGHT, the one orientation without a case of its own.
    default:
        AddItemsToShapeData(out, Direction::RIGHT, item.RightItems);
        AddItemsToShapeData(out, Direction::UP, item.UpItems);
        AddItemsToShapeData(out, Direction::DOWN, item.DownItems);
        break;
    }
}

// The anchor is the crossing point, and the four arms may differ in length: runs of 1 up, 1 down,
// 2 left and 1 right give 6 cells.
void ShapeRecognitor::FillShapeDataAsCrossShaped(ShapeData& out)
{
    const int type = mBestShapeMatrixItem.ShapeType;
    if (!ShapeType::IsCross(type)) UtilFunctions::FatalError("FillShapeDataAsCrossShaped - is not Cross shaped");
    const ShapeMatrixItem& item = At(mBestShapeMatrixItem.x, mBestShapeMatrixItem.y);
    StartShape(out, type, mBestShapeMatrixItem.x, mBestShapeMatrixItem.y);
    AddItemsToShapeData(out, Direction::UP, item.UpItems);
    AddItemsToShapeData(out, Direction::DOWN, item.DownItems);
    AddItemsToShapeData(out, Direction::LEFT, item.LeftItems);
    AddItemsToShapeData(out, Direction::RIGHT, item.RightItems);
}

// Appends cells outwards from the best candidate's anchor. There is no bounds check, because
// counts come from runs measured on the board or are no longer than such a run.
void ShapeRecognitor::AddItemsToShapeData(ShapeData& out, int direction, int count)
{
    int dx = 0;
    int dy = 0;
    switch (direction) {
    // Rows are numbered downwards, so up is minus one, as in the run computation.
    case Direction::UP: dy = -1; break;
    case Direction::DOWN: dy = 1; break;
    case Direction::LEFT: dx = -1; break;
    case Direction::RIGHT: dx = 1; break;
    default: UtilFunctions::FatalError("AddItemsToShapeData - Wrong direction");
    }
    IntCoordsVector& cells = out.GetIntCoordsVectorInstance();
    // Starts at 1 because StartShape has already added the anchor.
    for (int i = 1; i <= count; ++i) cells.AddPos(mBestShapeMatrixItem.x + dx * i, mBestShapeMatrixItem.y + dy * i);
}

// Empties the matrix and lets go of the board, so no search may follow. The board is shared and is
// only released here, not deleted.
void ShapeRecognitor::Delete()
{
    mMatrix.clear();
    mBestShapeMatrixItem.Delete();
    mGroup.Delete();
    mRest.Delete();
    mBoard.reset();
}
