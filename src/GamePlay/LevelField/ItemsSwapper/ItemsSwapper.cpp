/*
 * Handles taps and drags on board items; a second tap on a neighbouring cell becomes a drag, so
 * both end in OnSwap. There the two types are exchanged on the logical board just long enough to
 * count shapes, then put back, and either the bounce or the real swap is animated.
 * OnAcceptedSwapAnimated makes the lasting change once the animation ends. mIsActive blocks
 * further swaps from OnSwap until the callback of either animation, and the active and idle
 * reports to GamePlay bracket the same span.
 */
#include "GamePlay/LevelField/ItemsSwapper/ItemsSwapper.h"

#include <cstdlib>

#include "Common/GameOptions/ExitLevelParams/ExitLevelParams.h"
#include "Common/GameOptions/ExitLevelParams/UserExperienceTracking.h"
#include "Common/Resources/Resources.h"
#include "Common/Resources/SoundsManager.h"
#include "Common/Resources/SoundsResources.h"
#include "Common/Units/Direction.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/CoreGamePlayActions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelExitHandler/LevelExitHandler.h"
#include "GamePlay/LevelField/AnimalsActions/AnimalsActionsHandler.h"
#include "GamePlay/LevelField/ItemMover/FakeSwapMover.h"
#include "GamePlay/LevelField/ItemMover/ItemsMovingHandler.h"
#include "GamePlay/LevelField/ItemMover/SwapMover.h"
#include "GamePlay/LevelField/ItemsSwapper/ItemSelector.h"
#include "GamePlay/LevelField/LevelData.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/LevelFlow/LevelFlow.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeRecognitor.h"
#include "GamePlay/LevelField/MultipliersReseter.h"
#include "ZestrelGame.h"

namespace {

// Takes a member pointer instead of a sound, so the getter runs only after the resources are known
// to exist. Without sounds or resources the call does nothing.
void PlaySound(std::shared_ptr<engine::Sound> (SoundsResources::*getter)() const)
{
    const auto sounds = ZestrelGame::SoundsManagerInstance();
    const auto resources = ZestrelGame::ResourcesInstance();
    if (sounds && resources && resources->SoundsResourcesInstance())
        sounds->PlayMP3SFX(((*resources->SoundsResourcesInstance()).*getter)());
}

// Null when there is no level exit handler, so callers test the result before counting.
UserExperienceTracking* Tracking()
{
    const auto exit = GamePlay::LevelExitHandlerInstance();
    return exit ? exit->ExitLevelParamsInstance()->user_experience_tracking().get() : nullptr;
}

}  // namespace

ItemsSwapper::ItemsSwapper(int itemsCount)
    : mHelperIntCoordsVector(itemsCount), mHelperShapeData(std::make_shared<ShapeData>(itemsCount))
{
}

void ItemsSwapper::Select(int x, int y)
{
    mLastSelectedX = x;
    mLastSelectedY = y;
    if (const auto field = GamePlay::LevelFieldInstance())
        field->ItemSelectorInstance()->OnUserClicksOnItem(x, y);
}

void ItemsSwapper::ClearSelection()
{
    mLastSelectedX = mLastSelectedY = -1;
    if (const auto field = GamePlay::LevelFieldInstance())
        field->ItemSelectorInstance()->Reset();
}

void ItemsSwapper::OnClick(double, double, const std::shared_ptr<VisibleItem>& item)
{
    const auto field = GamePlay::LevelFieldInstance();
    if (!field || !item->IsSwapable())
        return;
    const int x = item->LevelX();
    const int y = item->LevelY();
    // ClearSelection sets both coordinates to -1, so testing x alone tells whether a cell is
    // selected.
    if (mLastSelectedX < 0) {
        Select(x, y);
        return;
    }
    if (x == mLastSelectedX && y == mLastSelectedY) {
        ClearSelection();
        return;
    }
    // The sum of both distances admits only the four direct neighbours. From (2,3), a tap on (3,3)
    // gives 1 and swaps; a tap on (3,4) gives 2 and just moves the selection there.
    if (std::abs(x - mLastSelectedX) + std::abs(y - mLastSelectedY) > 1) {
        Select(x, y);
        return;
    }
    int direction;
    if (mLastSelectedX < x)
        direction = Direction::RIGHT;
    else if (mLastSelectedX > x)
        direction = Direction::LEFT;
    else if (mLastSelectedY < y)
        direction = Direction::DOWN;
    else
        direction = Direction::UP;
    // The direction leads from the first tapped cell to the second, so the item passed must be the
    // one on the first cell. OnSwap ignores the two coordinates.
    OnSwap(-1, -1, direction, field->GetItem(mLastSelectedX, mLastSelectedY));
}

void ItemsSwapper::OnSwap(double, double, int direction, const std::shared_ptr<VisibleItem>& item)
{
    const auto field = GamePlay::LevelFieldInstance();
    const auto core = GamePlay::CoreGamePlayActionsInstance();
    // These checks come before any change of state, so a request turned down here leaves the
    // selection as it was.
    if (!field || !core || mIsActive || !item->IsSwapable() || !core->UserCanMakeSwapNow())
        return;
    ClearSelection();
    mIsActive = true;
    const int x1 = item->LevelX();
    const int y1 = item->LevelY();
    int x2 = x1, y2 = y1;
    switch (direction) {
    case Direction::RIGHT: ++x2; break;
    case Direction::LEFT: --x2; break;
    case Direction::DOWN: ++y2; break;
    case Direction::UP: --y2; break;
    default: UtilFunctions::FatalError("ItemsSwapper::OnSwap - Wrong swap direction");
    }
    const auto first = field->GetItem(x1, y1);
    const auto second = field->GetItem(x2, y2);
    // No animation will run on this path, so mIsActive has to be released here; otherwise every
    // later swap would be refused.
    if (!first->IsSwapable() || !second->IsSwapable()) {
        mIsActive = false;
        return;
    }
    const auto board = field->LevelDataInstance();
    // Trial swap, needed because the recognitor counts shapes on the board as it stands. It is
    // undone below for both outcomes, since the lasting swap belongs to OnAcceptedSwapAnimated.
    board->SwapItems(x1, y1, x2, y2);
    const bool accepted = field->ShapeRecognitorInstance()->ShapesCountInLevel() > 0;
    UserExperienceTracking* tracking = Tracking();
    GamePlay::ReportActive(mRequesterId);
    if (tracking)
        tracking->IncActionsDone();
    board->SwapItems(x1, y1, x2, y2);
    if (!accepted) {
        if (tracking)
            tracking->IncSwapFailedCount();
        PlaySound(&SoundsResources::GetBerrySwapFailedSound);
        field->ItemsMovingHandlerInstance()->FakeSwapMoverInstance()->Do(x1, y1, x2, y2, [this]() {
            GamePlay::ReportIdle(mRequesterId);
            mIsActive = false;
        });
        return;
    }
    mWasUsed = true;
    PlaySound(&SoundsResources::GetBerrySwapSuccessedSound);
    // Comes before the two items are marked, so that the reset cannot wipe the marks of this move.
    field->ResetItemsSwappedAndFalledState();
    first->SwappedInLastMove(true);
    second->SwappedInLastMove(true);
    core->OnUserStartSwap();
    field->ItemsMovingHandlerInstance()->SwapMoverInstance()->Do(
        x1, y1, x2, y2, [this, x1, y1, x2, y2]() { OnAcceptedSwapAnimated(x1, y1, x2, y2); });
}

// Collects the connected matching cells around (x, y), picks the best shape among them and locks
// the multipliers on its cells; with no shape nothing is locked. The cell must be on the board and
// matchable, as the spot search is fatal otherwise. The helper buffers are overwritten by each
// call.
void ItemsSwapper::LockShapeAt(int x, int y)
{
    const auto field = GamePlay::LevelFieldInstance();
    mHelperIntCoordsVector.Clear();
    field->LevelDataInstance()->GetSpotOfMatchableItems(x, y, mHelperIntCoordsVector);
    if (field->ShapeRecognitorInstance()->GetBestShape(mHelperIntCoordsVector, *mHelperShapeData))
        field->MultipliersReseterInstance()->LockMultipliers(mHelperShapeData->GetIntCoordsVectorInstance());
}

void ItemsSwapper::OnAcceptedSwapAnimated(int x1, int y1, int x2, int y2)
{
    const auto field = GamePlay::LevelFieldInstance();
    if (!field)
        return;
    // The swap must come first, because LockShapeAt reads the cells in their new places. Both ends
    // are checked, as either item may have completed a shape. The locks last through
    // OnUserSwapComplete and are lifted right after it.
    field->SwapItems(x1, y1, x2, y2);
    LockShapeAt(x1, y1);
    LockShapeAt(x2, y2);
    if (const auto core = GamePlay::CoreGamePlayActionsInstance())
        core->OnUserSwapComplete();
    field->MultipliersReseterInstance()->UnlockAllMultipliers();
    field->AllAnimalsActionsHandlerInstance()->StopStun();
    // The swapper is idle again before the level flow takes over the move, so code run from there
    // no longer finds a swap in progress.
    GamePlay::ReportIdle(mRequesterId);
    mIsActive = false;
    field->LevelFlowInstance()->OnUserMadeMove();
}

void ItemsSwapper::Delete()
{
    mHelperIntCoordsVector.Delete();
    if (mHelperShapeData)
        mHelperShapeData->Delete();
}
