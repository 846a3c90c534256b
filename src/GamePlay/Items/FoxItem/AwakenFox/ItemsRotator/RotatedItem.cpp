/*
 * Carries one piece from its cell to the next usable cell of the ring around a fox. CalcTrajectory
 * picks the destination and the points on the way, Start walks them one Hop after another, and the
 * last Hop clears the old cell before reporting. SetItemToNewPos enters the piece in its new cell,
 * as a separate step because that cell may still belong to another moving piece.
 */
#include "GamePlay/Items/FoxItem/AwakenFox/ItemsRotator/RotatedItem.h"

#include <utility>

#include "Common/Units/Direction.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelField/ItemsHandlers/BeehiveHandler.h"
#include "GamePlay/LevelField/ItemsHandlers/BerriesHandler.h"
#include "GamePlay/LevelField/ItemsHandlers/FiresHandler.h"
#include "GamePlay/LevelField/ItemsHandlers/FlowersHandler.h"
#include "GamePlay/LevelField/ItemsHandlers/HoneycombHandler.h"
#include "GamePlay/LevelField/ItemsHandlers/ThornsHandler.h"
#include "GamePlay/LevelField/ItemsHandlers/WallsHandler.h"
#include "GamePlay/LevelField/LevelData.h"
#include "GamePlay/LevelField/LevelField.h"
#include "engine/display/DisplayObjectContainer.h"

void RotatedItem::CalcTrajectory(int foxColumn, int foxRow, const RingOffsets& offsets, int direction)
{
    const auto field = GamePlay::LevelFieldInstance();
    const int dx = mVisibleItemRef->LevelX() - foxColumn;
    const int dy = mVisibleItemRef->LevelY() - foxRow;
    int own = -1;
    for (int i = 0; i < RING_SIZE; ++i)
        if (offsets[static_cast<size_t>(i)].x == dx && offsets[static_cast<size_t>(i)].y == dy)
            own = i;
    if (own < 0)
        UtilFunctions::FatalError("RotatedItem::CalcTrajectory - something is wrong");
    if (direction != Direction::LEFT && direction != Direction::RIGHT)
        UtilFunctions::FatalError("RotatedItem::CalcTrajectory - wrong direction");
    // RING_SIZE - 1 is one step back around the ring: from index 0, RIGHT gives 1 and LEFT gives
    // (0 + 7) % 8 = 7.
    const int step = direction == Direction::RIGHT ? 1 : RING_SIZE - 1;
    mTrajectory.clear();
    int index = own;
    // Blocked cells are passed over but still add a point, so the piece follows the ring. With the
    // fox at 4, 4 and a piece at 4, 3 going RIGHT, cell 5, 3 is tried first; if a fixed piece
    // stands there, the route is 5, 3 and then 5, 4. The piece's own cell is tried last, so with
    // no other usable cell it makes a full circle of eight points.
    do {
        index = (index + step) % RING_SIZE;
        const int x = foxColumn + offsets[static_cast<size_t>(index)].x;
        const int y = foxRow + offsets[static_cast<size_t>(index)].y;
        field->LevelCoordsToGlobalCoords(x, y, mHelperPoint);
        mTrajectory.push_back(mSpriteRef ? mSpriteRef->globalToLocal(mHelperPoint) : mHelperPoint);
        const auto& piece = field->GetItem(x, y);
        if ((piece->CanBeRotatedByFox() || piece->IsEmpty()) && piece->Mark() == 0) {
            // Claims the cell for this rotation, so records that choose later pass over it.
            piece->Mark(1);
            mDestLevelX = x;
            mDestLevelY = y;
            return;
        }
    } while (index != own);
    // Only reached when the piece's own cell was taken before it chose, which the choosing
    // order rules out; it stays where it is.
    mDestLevelX = mVisibleItemRef->LevelX();
    mDestLevelY = mVisibleItemRef->LevelY();
}

void RotatedItem::Start(std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("RotatedItem::Start - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    mLastLevelX = mVisibleItemRef->LevelX();
    mLastLevelY = mVisibleItemRef->LevelY();
    Hop(0);
}

void RotatedItem::Hop(size_t index)
{
    if (index >= mTrajectory.size()) {
        // Must precede onComplete: the rotator seats all the pieces on the last report, and a
        // later removal could hit a piece just seated.
        Vacate();
        mIsActive = false;
        auto onComplete = std::move(mOnComplete);
        mOnComplete = nullptr;
        if (onComplete)
            onComplete();
        return;
    }
    mAnimatedMoveParameters.SetDefault();
    mAnimatedMoveParameters.DestinationPos = mTrajectory[index];
    mAnimatedMoveParameters.Time = HopTime();
    // The move can outlast the record, which the rotator lets go in Delete; the weak pointer then
    // ends the chain of hops.
    mAnimatedMoveParameters.onComplete = [weak = weak_from_this(), index] {
        if (const auto self = weak.lock())
            self->Hop(index + 1);
    };
    mVisibleItemRef->AnimatedMove(mAnimatedMoveParameters);
}

// The first kind that matches decides which handler clears the old cell; a piece of none of these
// kinds leaves that cell as it was.
void RotatedItem::Vacate()
{
    const auto field = GamePlay::LevelFieldInstance();
    if (!field)
        return;
    const auto& piece = *mVisibleItemRef;
    const int x = mLastLevelX;
    const int y = mLastLevelY;
    // The piece is kept for its new cell; a berry keeps its ginger.
    if (piece.IsBerry())
        field->BerriesHandlerInstance()->RemoveBerry(x, y, false, true, false);
    else if (piece.IsThorn())
        field->ThornsHandlerInstance()->RemoveThorn(x, y, false, true);
    else if (piece.IsWall())
        field->WallsHandlerInstance()->RemoveWall(x, y, false, true);
    else if (piece.IsHoneycomb())
        field->HoneycombHandlerInstance()->RemoveHoneycomb(x, y, false, true);
    else if (piece.IsBeehive())
        field->BeehiveHandlerInstance()->RemoveBeehive(x, y, false, true);
    else if (piece.IsFlower())
        field->FlowersHandlerInstance()->RemoveFlower(x, y, false, true);
    else if (piece.IsFire())
        field->FiresHandlerInstance()->RemoveFire(x, y, false, true);
}

void RotatedItem::SetItemToNewPos()
{
    const auto field = GamePlay::LevelFieldInstance();
    if (!field)
        return;
    // The piece goes into the field and its type into the level data, so both must be written for
    // the two to agree about the cell.
    field->SetExistingItem(mVisibleItemRef, mDestLevelX, mDestLevelY, mDestLevelX, mDestLevelY);
    field->LevelDataInstance()->SetItem(mDestLevelX, mDestLevelY, mVisibleItemRef->Type());
}

void RotatedItem::Delete()
{
    mTrajectory.clear();
    mVisibleItemRef.reset();
    mSpriteRef.reset();
    mOnComplete = nullptr;
}
