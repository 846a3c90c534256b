/*
 * Turns raw touch phases into at most one tap or one drag per touch, and removes pieces from the
 * board. A touch begins by storing its start point, may become a drag while it moves, and counts
 * as a tap only if it ends without one. Kinds built with forwards set pass both on to the field's
 * ItemsSwapper.
 */
#include "GamePlay/LevelField/ItemsHandlers/ItemHandlerBase.h"

#include <cmath>

#include "Common/GameOptions/CommonParameters.h"
#include "Common/Utils/MathFunctions.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Items/BerryItem.h"
#include "GamePlay/LevelField/ItemsSwapper/ItemsSwapper.h"
#include "GamePlay/LevelField/LevelData.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/VisibleItemsPool.h"
#include "ZestrelGame.h"

void ItemHandlerBase::OnTouchBegan(double globalX, double globalY, const std::shared_ptr<VisibleItem>&)
{
    mWasTouched = true;
    mBeginTouchedPoint.setTo(static_cast<float>(globalX), static_cast<float>(globalY));
}

void ItemHandlerBase::OnTouchMoved(double globalX, double globalY, const std::shared_ptr<VisibleItem>& item)
{
    // Once a drag has fired, further moves are ignored until the touch ends, so one touch asks for
    // one swap.
    if (mTryingToDrag || !mWasTouched)
        return;
    mDragVector.setTo(static_cast<float>(globalX - mBeginTouchedPoint.x), static_cast<float>(globalY - mBeginTouchedPoint.y));
    const auto parameters = ZestrelGame::CommonParametersInstance();
    const double half = (parameters ? parameters->LevelCellSize() : 40.0) / 2;
    // With the fallback cell size of 40 the limit is 20: a move of exactly 20 can still end as a
    // tap, while 21 starts a drag.
    if (MathFunctions::Distance2DParam(mBeginTouchedPoint.x, mBeginTouchedPoint.y, globalX, globalY) <= half)
        return;
    mTryingToDrag = true;
    // The swap gets the point where the touch began, not where the finger is now.
    OnSwap(mBeginTouchedPoint.x, mBeginTouchedPoint.y, MathFunctions::GetVectorDirection(mDragVector.x, mDragVector.y), item);
}

void ItemHandlerBase::OnTouchEnded(double globalX, double globalY, const std::shared_ptr<VisibleItem>& item)
{
    if (mWasTouched && !mTryingToDrag)
        OnClick(globalX, globalY, item);
    mWasTouched = false;
    mTryingToDrag = false;
}

void ItemHandlerBase::OnClick(double globalX, double globalY, const std::shared_ptr<VisibleItem>& item)
{
    if (!mForwards)
        return;
    if (const auto field = GamePlay::LevelFieldInstance())
        field->ItemsSwapperInstance()->OnClick(globalX, globalY, item);
}

void ItemHandlerBase::OnSwap(double globalX, double globalY, int direction, const std::shared_ptr<VisibleItem>& item)
{
    if (!mForwards)
        return;
    if (const auto field = GamePlay::LevelFieldInstance())
        field->ItemsSwapperInstance()->OnSwap(globalX, globalY, direction, item);
}

std::shared_ptr<VisibleItem> ItemHandlerBase::Remove(int x, int y, bool releaseToPool, bool updateBoard, bool releaseGinger)
{
    const auto field = GamePlay::LevelFieldInstance();
    if (!field)
        return nullptr;
    // This pointer keeps the piece alive after its cell is emptied. The cell must not be empty,
    // since the type is read without a null check.
    const auto item = field->GetItem(x, y);
    if (!mKind(item->Type()))
        UtilFunctions::FatalError(mNotKindText);
    // Must come before the piece itself goes to the pool, so that it does not take its ginger
    // along. The cast relies on the IsBerry test.
    if (releaseGinger && item->IsBerry()) {
        auto& berry = static_cast<BerryItem&>(*item);
        if (berry.HasGinger())
            berry.ReleaseGingerToPool();
    }
    field->MakeCellEmpty(x, y);
    // The visible grid and the level data are separate; with updateBoard false the data still
    // lists the piece.
    if (updateBoard)
        field->LevelDataInstance()->MakeCellEmpty(x, y);
    if (releaseToPool)
        if (const auto pool = GamePlay::VisibleItemsPoolInstance())
            pool->ReleaseItem(item);
    return item;
}
