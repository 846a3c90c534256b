/*
 * Runs a mole's steal of a piece from one of the four cells beside it. StartGrab picks a random
 * candidate, moves it into this sprite and starts the snatch; OnGrab then flies the piece to the
 * burrow, and the matching handler removes it from the field. The snatch and the flight end
 * independently, and TestComplete waits for both before it reports. GetProperties must set the
 * cell first, and CanGrabSomething should be true before StartGrab, which is fatal with nothing to
 * take.
 */
#include "GamePlay/Items/MoleItem/AwakenMole/AwakenMole.h"

#include <utility>

#include "Common/LevelData/CellProperties.h"
#include "Common/Units/Direction.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/UtilFunctions.h"
#include "Common/Utils/VectorUtils.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Items/MoleItem/AwakenMole/StealerMole.h"
#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelField/ItemsHandlers/BeehiveHandler.h"
#include "GamePlay/LevelField/ItemsHandlers/BerriesHandler.h"
#include "GamePlay/LevelField/ItemsHandlers/HoneycombHandler.h"
#include "GamePlay/LevelField/LevelField.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/anim/Tween.h"
#include "engine/display/DisplayObjectContainer.h"

AwakenMole::AwakenMole()
    : mStealerMole(std::make_shared<StealerMole>())
{
    mSprite->setTouchable(false);
    mStealerMole->AddToParent(mSprite);
    mPossibleItemsVector.reserve(4);
}

void AwakenMole::GetProperties(const MoleProperties& properties)
{
    mLevelX = properties.LevelX();
    mLevelY = properties.LevelY();
}

void AwakenMole::CollectCandidates(std::vector<std::shared_ptr<VisibleItem>>& out) const
{
    out.clear();
    const auto field = GamePlay::LevelFieldInstance();
    if (!field)
        return;
    // Up, down, left and right of the mole; diagonals do not count.
    const int cells[4][2] = {{mLevelX, mLevelY - 1}, {mLevelX, mLevelY + 1}, {mLevelX - 1, mLevelY}, {mLevelX + 1, mLevelY}};
    for (const auto& cell : cells) {
        const auto& item = field->GetItem(cell[0], cell[1]);
        if (item->CanBeStolenByMole())
            out.push_back(item);
    }
}

bool AwakenMole::CanGrabSomething() const
{
    // Answered without the shared list so that asking never disturbs a running steal.
    const auto field = GamePlay::LevelFieldInstance();
    if (!field)
        return false;
    return field->GetItem(mLevelX, mLevelY - 1)->CanBeStolenByMole() || field->GetItem(mLevelX, mLevelY + 1)->CanBeStolenByMole()
        || field->GetItem(mLevelX - 1, mLevelY)->CanBeStolenByMole() || field->GetItem(mLevelX + 1, mLevelY)->CanBeStolenByMole();
}

std::shared_ptr<VisibleItem> AwakenMole::GetItemToGrab()
{
    CollectCandidates(mPossibleItemsVector);
    if (mPossibleItemsVector.empty())
        return nullptr;
    // Shuffling and taking the front gives a random candidate, not the first in scan order.
    VectorUtils::Shuffle(mPossibleItemsVector, static_cast<int>(mPossibleItemsVector.size()));
    return mPossibleItemsVector.front();
}

// Level y grows downwards: for a mole at (3, 4), a piece at (3, 5) gives DOWN and one at (2, 4)
// gives LEFT. A piece in the same cell or on a diagonal has no direction and is fatal.
int AwakenMole::GetMoleOrientation(const VisibleItem& item) const
{
    if (item.LevelX() == mLevelX && item.LevelY() > mLevelY)
        return Direction::DOWN;
    if (item.LevelX() == mLevelX && item.LevelY() < mLevelY)
        return Direction::UP;
    if (item.LevelY() == mLevelY && item.LevelX() > mLevelX)
        return Direction::RIGHT;
    if (item.LevelY() == mLevelY && item.LevelX() < mLevelX)
        return Direction::LEFT;
    UtilFunctions::FatalError("AwakenMole::GetMoleOrientation - unknown orientation");
}

void AwakenMole::StartGrab(std::function<void()> onNeedToShowIdleState, std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("AwakenMole::StartGrab - called when is active");
    mIsActive = true;
    mOnNeedToShowIdleState = std::move(onNeedToShowIdleState);
    mOnComplete = std::move(onComplete);
    mItemToGrabRef = GetItemToGrab();
    mPossibleItemsVector.clear();
    if (!mItemToGrabRef)
        UtilFunctions::FatalError("AwakenMole::StartGrab - called when he can't grab");
    // Reset before the snatch starts, since its callbacks lead to setting them.
    mMoleComplete = mItemToMoveInBurrowComplete = false;
    // Drawn behind the snatching mole without a jump; it keeps its cell until it has flown.
    mItemToGrabRef->GetGlobalPosition(mHelperPoint);
    mItemToGrabRef->AddToParentAt(mSprite, 0);
    mItemToGrabRef->SetGlobalPosition(mHelperPoint);
    mStealerMole->Start(GetMoleOrientation(*mItemToGrabRef), [this]() { OnGrab(); }, [this]() { OnSnatchComplete(); });
}

void AwakenMole::OnGrab()
{
    const auto clock = ZestrelGame::GamePlayJuggler();
    // With no clock there is nothing to fly the piece, so it is removed at once and the steal can
    // still finish.
    if (!clock || !mItemToGrabRef) {
        OnItemToMoveInBurrowComplete();
        return;
    }
    mVisibleItemMovingParameters.SetDefault();
    // The piece is now a child of this sprite, so the target is the sprite's own origin.
    mVisibleItemMovingParameters.DestinationPos = engine::Point(0, 0);
    mVisibleItemMovingParameters.DestinationScale = FLY_SCALE;
    mVisibleItemMovingParameters.Time = FLY_TIME;
    mVisibleItemMovingParameters.Transition = engine::Transitions::EASE_OUT;
    auto tween = clock->tween(mItemToGrabRef->GetSprite(), mVisibleItemMovingParameters.Time, mVisibleItemMovingParameters.Transition);
    tween->moveTo(mVisibleItemMovingParameters.DestinationPos->x, mVisibleItemMovingParameters.DestinationPos->y);
    tween->scaleTo(mVisibleItemMovingParameters.DestinationScale);
    // The tween runs on the gameplay clock, not in advanceTime, and its callback captures this;
    // Delete therefore removes it.
    tween->setOnComplete([this]() { OnItemToMoveInBurrowComplete(); });
}

void AwakenMole::OnItemToMoveInBurrowComplete()
{
    // Taken out of the field first; the local reference keeps the piece alive while a handler
    // removes it from the level.
    const auto item = std::exchange(mItemToGrabRef, nullptr);
    const auto field = GamePlay::LevelFieldInstance();
    if (item && field) {
        const int x = item->LevelX();
        const int y = item->LevelY();
        if (item->IsBerry())
            field->BerriesHandlerInstance()->RemoveBerry(x, y);
        else if (item->IsHoneycomb())
            field->HoneycombHandlerInstance()->RemoveHoneycomb(x, y);
        else if (item->IsBeehive())
            field->BeehiveHandlerInstance()->RemoveBeehive(x, y);
        else
            UtilFunctions::FatalError("AwakenMole::OnItemToMoveInBurrowComplete - mole grab invalid item: " + std::to_string(item->Type()));
    }
    // Set even when there was no piece or field, or TestComplete would wait for ever.
    mItemToMoveInBurrowComplete = true;
    TestComplete();
}

void AwakenMole::OnSnatchComplete()
{
    mMoleComplete = true;
    // When the piece is already in the burrow, the completion callback runs here, before the idle
    // state is shown.
    TestComplete();
    if (auto showIdle = std::exchange(mOnNeedToShowIdleState, nullptr))
        showIdle();
}

void AwakenMole::TestComplete()
{
    // Whichever of the two ends comes first returns here, and the second one goes on. Once
    // mIsActive is cleared, further calls change nothing.
    if (!mMoleComplete || !mItemToMoveInBurrowComplete || !mIsActive)
        return;
    mIsActive = false;
    if (auto done = std::exchange(mOnComplete, nullptr))
        done();
}

void AwakenMole::advanceTime(double seconds)
{
    if (mIsActive)
        mStealerMole->advanceTime(seconds);
}

void AwakenMole::OnNormalizeCoords()
{
    CoordinatesNormalization::NormalizeCoords(mSprite);
}

void AwakenMole::Delete()
{
    // The tween's end would call back into this object, so it is cancelled while the piece is
    // still known.
    if (mItemToGrabRef)
        if (const auto clock = ZestrelGame::GamePlayJuggler())
            clock->removeTweens(mItemToGrabRef->GetSprite());
    mItemToGrabRef.reset();
    mOnNeedToShowIdleState = nullptr;
    mOnComplete = nullptr;
    if (mStealerMole)
        mStealerMole->Delete();
    mPossibleItemsVector.clear();
    DisposeSprite();
}
