/*
 * Carries one match from its start to its callback. DoMatchBase has to run first: it stores the
 * shape, the callback and the cascade count, sorts the shape by what lies on its cells and starts
 * the effects for that material. MatchLineShape or MatchAngularShape then adds the hits, and
 * OnMatchStartingComplete either ends the match at once or puts the matcher on the clock. From
 * there advanceTime moves the effects on until IsComplete holds, then calls the callback. Hits,
 * scores and counts read the board as it is at the moment of the call, so the board must be alive
 * throughout.
 */
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ShapeMatcher.h"

#include <string>

#include "Common/Items/Item.h"
#include "Common/Units/Direction.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"
#include "GamePlay/LevelField/Matching/IMatchField.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"
#include "engine/anim/Clock.h"

// The angular and five-cell effects get no clock, since advanceTime passes them their time;
// InfectedItems is handed the clock itself.
ShapeMatcher::ShapeMatcher(std::shared_ptr<IMatchField> field, int width, int height, std::shared_ptr<engine::Clock> clock)
    : mField(field),
      mClock(clock),
      mWidth(width),
      mHeight(height),
      mShapesItemsDisplacementDataBuilder(width, height),
      mAngularShape(std::make_shared<AngularShape>(field)),
      mShapeOfFive(std::make_shared<ShapeOfFive>(field, width, height)),
      mInfectedItems(std::make_shared<InfectedItems>(width, height, field, clock)),
      mShapeCollapse(std::make_shared<ShapeCollapse>(field))
{
}

void ShapeMatcher::DoMatchBase(std::shared_ptr<ShapeData> shape, std::function<void()> onComplete, int cascades)
{
    if (!shape || shape->Size() <= 0) UtilFunctions::FatalError("ShapeMatcher::DoMatch - Wrong shape size");
    // A second start would overwrite the shape and the callback of the match still running.
    if (mIsActive) UtilFunctions::FatalError("ShapeMatcher::DoMatch - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    mShapeDataRef = std::move(shape);
    mCurrentCascadesCount = cascades;
    auto field = Field();
    auto& cells = mShapeDataRef->GetIntCoordsVectorInstance();
    // Cleared here because Reset leaves the old value in place. The loop looks at each cell and a
    // later recognised one overrides an earlier one, so a cell of no known class does no harm
    // while another cell settles the material.
    mShapeItemsGeneralType = SHAPE_OF_UNKNOWN_ITEMS;
    for (int i = 0; i < cells.Size(); ++i) {
        const int type = field->ItemType(cells.GetElementRef(i).x, cells.GetElementRef(i).y);
        if (Item::IsBerry(type)) mShapeItemsGeneralType = SHAPE_OF_BERRIES;
        if (Item::IsHoneycomb(type)) mShapeItemsGeneralType = SHAPE_OF_HONEYCOMBS;
        if (Item::IsBeehive(type)) mShapeItemsGeneralType = SHAPE_OF_BEEHIVES;
    }
    if (mShapeItemsGeneralType == SHAPE_OF_UNKNOWN_ITEMS) UtilFunctions::FatalError("ShapeMatcher::DoMatch - shape of unknown berries");
    if (mShapeItemsGeneralType == SHAPE_OF_BERRIES) {
        // Counted from the board before this match changes anything.
        field->AddScore(GetMatchScore());
        mAngularShape->Start(*mShapeDataRef);
        mShapeOfFive->Start(*mShapeDataRef, GetShapeItemsTypeAsShapeOfBerries());
        mShapeOfFour.Start(*mShapeDataRef);
        mShapeOfThree.Start(*mShapeDataRef);
        MarkShapeForCollecting(*mShapeDataRef);
    } else {
        mShapeCollapse->Collapse(mShapeDataRef);
    }
}

// Reads the material DoMatchBase found, so it must come after it. Values 1 to 3 pass; 0, the
// unknown one, raises the prefix followed by "0".
void ShapeMatcher::CheckMaterial(const char* prefix) const
{
    if (mShapeItemsGeneralType < SHAPE_OF_BERRIES || mShapeItemsGeneralType > SHAPE_OF_BEEHIVES) {
        UtilFunctions::FatalError(prefix + std::to_string(mShapeItemsGeneralType));
    }
}

// This and the next two methods fill member buffers from the current shape, and the matching Set
// method reads them. Each must run before its Set method in every match, because Reset does not
// clear the buffers and they would still hold the previous shape.
void ShapeMatcher::CalculateShapeItemsNeighborhoodInfectingData()
{
    mShapeNeighborhoodInfectingItemsDataBuilder.GetShapeItemsNeighborhoodInfectingData(*mShapeDataRef, mShapeItemsNeighborhoodInfectingData);
}

void ShapeMatcher::CalculateShapeItemsInfectingLinesData()
{
    mShapeItemsInfectingLinesDataBuilder.GetItemsInfectingLinesData(*mShapeDataRef, mShapeItemsInfectingLinesData);
}

void ShapeMatcher::CalculateItemsDisplacementData()
{
    mShapesItemsDisplacementDataBuilder.GetItemsDisplacementData(*mShapeDataRef, mItemsDisplacementData);
}

// Adds a hit with delay 0 and no direction for the cells around each item that can infect. One
// scratch member is refilled per item, so the reference to its position holds only for that pass.
// Cells are not compared here; one reached from two items is passed to AddIfNotExist twice.
void ShapeMatcher::SetItemsNeighborhoodInfecting(int kind)
{
    auto field = Field();
    IntPoint cell;
    for (int i = 0; i < mShapeItemsNeighborhoodInfectingData.CountInfectingItems(); ++i) {
        mShapeItemsNeighborhoodInfectingData.GetInfectingItemData(i, mShapeItemNeighborhoodInfectingData);
        const auto& from = mShapeItemNeighborhoodInfectingData.InfectingItemPos();
        if (!Item::CanInfectNeighborhoodItems(field->ItemType(from.x, from.y))) continue;
        for (int c = 0; c < mShapeItemNeighborhoodInfectingData.CountInfectedCells(); ++c) {
            mShapeItemNeighborhoodInfectingData.GetInfectedCellPos(c, cell);
            mInfectedItems->AddIfNotExist(cell.x, cell.y, 0, kind, Direction::UNKNOWN);
        }
    }
}

void ShapeMatcher::SetItemsInfectingLines()
{
    auto field = Field();
    for (int i = 0; i < mShapeItemsInfectingLinesData.CountInfectingItems(); ++i) {
        mShapeItemsInfectingLinesData.GetInfectingItemData(i, mShapeItemInfectingLinesData);
        const auto& from = mShapeItemInfectingLinesData.InfectingItemPos();
        if (!Item::CanStartInfectingLine(field->ItemType(from.x, from.y))) continue;
        for (int d = 0; d < mShapeItemInfectingLinesData.CountInfectingLines(); ++d) {
            const int direction = mShapeItemInfectingLinesData.GetInfectingLineDirection(d);
            // The line starts on the neighbour, not on the item itself; y grows downwards. For an
            // item in column 0 a LEFT line starts at x -1, off the board, which
            // InfectAllItemsUpToEdge allows for.
            int sx = from.x, sy = from.y;
            switch (direction) {
            case Direction::LEFT: --sx; break;
            case Direction::RIGHT: ++sx; break;
            case Direction::UP: --sy; break;
            case Direction::DOWN: ++sy; break;
            default:
                UtilFunctions::FatalError("ShapeMatcher::ActivateDefaultItemsInfectingLines - wrong infecting line direction: " +
                                          std::to_string(direction));
            }
            InfectAllItemsUpToEdge(sx, sy, direction, AngularShape::TIME_TO_START_INFECTING_LINE);
        }
    }
}

// Finds the far end by walking from the board's edge back over gaps, then hits the cells from the
// start to that end, one INFECTING_CELL_SPEED apart. On a board 9 wide whose column 8 is a gap, a
// RIGHT line from x 5 ends at 7: cells 5, 6 and 7 are hit at startTime + 0.1, 0.2 and 0.3, and the
// border jam follows at startTime + 0.4. A gap between start and far end does not stop the line.
void ShapeMatcher::InfectAllItemsUpToEdge(int sx, int sy, int direction, double startTime)
{
    auto field = Field();
    auto isGap = [&](int x, int y) { return Item::IsLevelGap(field->ItemType(x, y)); };
    // The far end: the last cell before the edge that is not a gap.
    int fx = sx, fy = sy;
    switch (direction) {
    case Direction::UP:
        for (fy = 0; fy < sy && isGap(sx, fy); ++fy) {}
        break;
    case Direction::DOWN:
        for (fy = mHeight - 1; fy > sy && isGap(sx, fy); --fy) {}
        break;
    case Direction::LEFT:
        for (fx = 0; fx < sx && isGap(fx, sy); ++fx) {}
        break;
    case Direction::RIGHT:
        for (fx = mWidth - 1; fx > sx && isGap(fx, sy); --fx) {}
        break;
    default: UtilFunctions::FatalError("ShapeMatcher::AddInfectBulletUpToEdge - Wrong direction");
    }
    // The scan stops at the start cell without testing it, so a line made of nothing but gaps is
    // caught here and leaves neither hit nor jam. The type is read only when both ends coincide,
    // so a start one step off the board is never looked up.
    if (fx == sx && fy == sy && Item::IsInvalidOrGap(field->ItemType(sx, sy))) return;
    int dx = 0, dy = 0;
    switch (direction) {
    case Direction::UP: dy = -1; break;
    case Direction::DOWN: dy = 1; break;
    case Direction::LEFT: dx = -1; break;
    case Direction::RIGHT: dx = 1; break;
    default: UtilFunctions::FatalError("ShapeMatcher::AffectLineOfItems - Wrong direction");
    }
    // From the start cell away from the shape up to the far end; none when the far end lies behind.
    int hit = 0;
    // The sum tells how far the cell lies past the far end: going right from 5 to 7 it is -2, -1,
    // 0, and 1 ends the loop. A LEFT line starting at x -1 has its far end at 0, so the sum begins
    // at 1 and no cell is hit.
    for (int x = sx, y = sy; (x - fx) * dx + (y - fy) * dy <= 0; x += dx, y += dy) {
        ++hit;
        mInfectedItems->AddIfNotExist(x, y, startTime + hit * INFECTING_CELL_SPEED, InfectedItem::INFECTED_BY_BULLET, direction);
    }
    // Comes even when no cell was hit, then at startTime + 0.1.
    field->AddJamOnBorder(fx, fy, startTime + (hit + 1) * INFECTING_CELL_SPEED, direction);
}

// Pushes only what can be moved at this moment; forces for other cells are dropped.
void ShapeMatcher::SetItemsDisplacement()
{
    auto field = Field();
    for (int i = 0; i < mItemsDisplacementData.CountItems(); ++i) {
        mItemsDisplacementData.GetItemDisplacementData(i, mItemDisplacementData);
        const int x = mItemDisplacementData.ItemPosX(), y = mItemDisplacementData.ItemPosY();
        if (Item::IsDisplacementAble(field->ItemType(x, y))) field->AddForce(x, y, mItemDisplacementData.ForceX(), mItemDisplacementData.ForceY());
    }
}

// The first berry in cell order gives the colour for the whole shape. A shape without berries is
// fatal, so callers check for SHAPE_OF_BERRIES first.
int ShapeMatcher::GetShapeItemsTypeAsShapeOfBerries()
{
    auto field = Field();
    auto& cells = mShapeDataRef->GetIntCoordsVectorInstance();
    for (int i = 0; i < cells.Size(); ++i) {
        const int type = field->ItemType(cells.GetElementRef(i).x, cells.GetElementRef(i).y);
        if (Item::IsBerry(type)) return Item::GetGenericBerryType(type);
    }
    UtilFunctions::FatalError("ShapeMatcher::GetShapeItemsTypeAsShapeOfBerries - shape don't have berries");
}

// Honeycombs and beehives count one per cell without a look at the board. For berries each cell
// counts its multiplier plus one and other items count nothing: three berries with multipliers 0,
// 0 and 2 give 1 + 1 + 3 = 5.
int ShapeMatcher::CountItemsToReward(ShapeData& shape)
{
    if (mShapeItemsGeneralType == SHAPE_OF_HONEYCOMBS || mShapeItemsGeneralType == SHAPE_OF_BEEHIVES) return shape.Size();
    if (mShapeItemsGeneralType != SHAPE_OF_BERRIES) {
        UtilFunctions::FatalError("ShapeMatcher::CountItemsInShape - unknown item general type: " + std::to_string(mShapeItemsGeneralType));
    }
    auto field = Field();
    auto& cells = shape.GetIntCoordsVectorInstance();
    int count = 0;
    for (int i = 0; i < cells.Size(); ++i) {
        const IntPoint c = cells.GetElementRef(i);
        if (Item::IsBerry(field->ItemType(c.x, c.y))) count += field->Multiplier(c.x, c.y) + 1;
    }
    return count;
}

// Needs a shape, so it can be called from DoMatchBase until Reset, also after the match has ended.
// Second cascade, three berries without multipliers: 2 * 3 * 20 = 120.
int ShapeMatcher::GetMatchScore() { return mCurrentCascadesCount * CountItemsToReward(*mShapeDataRef) * 20; }

void ShapeMatcher::RegisterBerriesNumForRewardingMessage()
{
    if (mShapeItemsGeneralType == SHAPE_OF_BERRIES) Field()->IncrementBerriesCount(CountItemsToReward(*mShapeDataRef));
}

// The score appears at the mean of the cell coordinates, in cells and not pixels. Cells at x 2, 3,
// 4 and y 5 give (3, 5); a bent shape can give a fraction, hence the doubles.
void ShapeMatcher::ShowMatchFlyingScore(int score)
{
    if (mShapeItemsGeneralType != SHAPE_OF_BERRIES) return;
    auto& cells = mShapeDataRef->GetIntCoordsVectorInstance();
    double sumX = 0, sumY = 0;
    for (int i = 0; i < cells.Size(); ++i) {
        sumX += cells.GetElementRef(i).x;
        sumY += cells.GetElementRef(i).y;
    }
    Field()->ShowMatchFlyingScore(score, GetShapeItemsTypeAsShapeOfBerries(), sumX / cells.Size(), sumY / cells.Size());
}

void ShapeMatcher::MarkShapeForCollecting(ShapeData& shape)
{
    auto field = Field();
    auto& cells = shape.GetIntCoordsVectorInstance();
    for (int i = 0; i < cells.Size(); ++i) field->MarkItemForCollecting(cells.GetElementRef(i).x, cells.GetElementRef(i).y);
}

bool ShapeMatcher::MatchLineShape(int kind, const char* materialText)
{
    CheckMaterial(materialText);
    CalculateShapeItemsNeighborhoodInfectingData();
    SetItemsNeighborhoodInfecting(kind);
    return OnMatchStartingComplete();
}

// Lines and pushes belong to berries alone; honeycombs and beehives get only the neighbourhood
// hits. All data is calculated before the first Set call.
bool ShapeMatcher::MatchAngularShape(int kind, const char* materialText)
{
    CheckMaterial(materialText);
    CalculateShapeItemsNeighborhoodInfectingData();
    if (mShapeItemsGeneralType == SHAPE_OF_BERRIES) {
        CalculateShapeItemsInfectingLinesData();
        CalculateItemsDisplacementData();
        SetItemsNeighborhoodInfecting(kind);
        SetItemsInfectingLines();
        SetItemsDisplacement();
    } else {
        SetItemsNeighborhoodInfecting(kind);
    }
    return OnMatchStartingComplete();
}

// Index 2 is the middle of five cells, 0 to 4, and the cell the glow of a five-line spreads from.
// The shape must hold at least three cells.
void ShapeMatcher::OfferMatchOfFivePivot()
{
    const IntPoint middle = mShapeDataRef->GetIntCoordsVectorInstance().GetElementRef(2);
    Field()->MarkMatchOfFivePivotItemIfNotExist(middle.x, middle.y);
}

// Parts that this match did not start are asked too, so each has to report itself complete while
// idle.
bool ShapeMatcher::IsComplete() const
{
    return mAngularShape->IsComplete() && mShapeOfFive->IsComplete() && mShapeOfFour.IsComplete() && mShapeOfThree.IsComplete() &&
           mInfectedItems->IsComplete() && mShapeCollapse->IsComplete();
}

// On false the callback is dropped uncalled, and the caller must go on by itself. Registering uses
// shared_from_this, so the matcher has to be owned by a shared_ptr.
bool ShapeMatcher::OnMatchStartingComplete()
{
    if (IsComplete()) {
        mIsActive = false;
        mOnComplete = nullptr;
        return false;
    }
    if (auto clock = mClock.lock()) clock->add(shared_from_this());
    return true;
}

// Only the four shape effects receive time here; the infected items and the collapse are just
// asked whether they have finished.
void ShapeMatcher::advanceTime(double seconds)
{
    if (!mIsActive) return;
    mAngularShape->advanceTime(seconds);
    mShapeOfFive->advanceTime(seconds);
    mShapeOfFour.advanceTime(seconds);
    mShapeOfThree.advanceTime(seconds);
    if (!IsComplete()) return;
    if (auto clock = mClock.lock()) clock->remove(this);
    mIsActive = false;
    // Taken out of the member, with the matcher already idle, because the callback may reset this
    // matcher or start its next match, which would replace mOnComplete during the call.
    auto onComplete = std::move(mOnComplete);
    mOnComplete = nullptr;
    if (onComplete) onComplete();
}

// Forgets the match without calling its callback. The material and the calculated buffers stay
// until the next match overwrites them.
void ShapeMatcher::Reset()
{
    mShapeDataRef = nullptr;
    mOnComplete = nullptr;
    mCurrentCascadesCount = -1;
    mIsActive = false;
}

// Leaves the clock before the parts are torn down, so no further tick reaches them; a pending
// callback is dropped uncalled.
void ShapeMatcher::Delete()
{
    if (auto clock = mClock.lock()) clock->remove(this);
    Reset();
    mAngularShape->Delete();
    mShapeOfFive->Delete();
    mInfectedItems->Delete();
    mShapeCollapse->Delete();
}
