/*
 * Takes one piece along the steps of its ItemFallingData, from its first cell to its resting
 * place. A piece new to the level waits out its spawn time and is then fetched from the items
 * pool; one already there is taken off the field at once. AdvanceFall moves it and starts the
 * bounce as it touches the floor of the last cell, so both can run together for a while. When the
 * fall and the bounce are both complete, TestSettled puts the piece on the field and calls back.
 */
#include "GamePlay/LevelField/ItemMover/ItemFallController.h"

#include <algorithm>
#include <string>

#include "Common/AnimationUtils/SingleAnimationData.h"
#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/SoundsCountConstants.h"
#include "Common/Resources/Resources.h"
#include "Common/Resources/SoundRoutines.h"
#include "Common/Resources/SoundsResources.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Items/BerryItem.h"
#include "GamePlay/LevelField/ItemsHandlers/BeehiveHandler.h"
#include "GamePlay/LevelField/ItemsHandlers/BerriesHandler.h"
#include "GamePlay/LevelField/ItemsHandlers/HamstersHandler.h"
#include "GamePlay/LevelField/ItemsHandlers/HoneycombHandler.h"
#include "GamePlay/LevelField/LevelArranger/ItemFallingData.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/SoundDelayer/SoundDelayer.h"
#include "GamePlay/VisibleItemsPool.h"
#include "ZestrelGame.h"

namespace {

double CellSize()
{
    const auto parameters = ZestrelGame::CommonParametersInstance();
    return parameters ? parameters->LevelCellSize() : 40.0;
}

void StartTrack(SingleAnimation& track, SingleAnimation::Callback callback)
{
    const auto& data = *track.GetSingleAnimationData();
    track.Start(data.DefaultDelay(), data.DefaultDuration(), std::move(callback));
}

}  // namespace

ItemFallController::ItemFallController()
    : mAcceleration(std::make_shared<SingleAnimation>()), mBouncing(std::make_shared<SingleAnimation>())
{
    mAcceleration->InitFromGlobalPool("ItemFallAcceleration");
    mBouncing->InitFromGlobalPool("ItemFallBouncing");
    if (const auto delayer = GamePlay::SoundDelayerInstance())
        mSoundToken = delayer->GetNewDelayedSoundToken(0.06, 0.06, "ItemFallController");
}

// Takes fractions as well: with cells of 40, 2 gives 100 and 2.5 gives 120.
double ItemFallController::CellCentre(double v) const
{
    const double c = CellSize();
    return v * c + c / 2;
}

double ItemFallController::Strength() const
{
    // The cast keeps the division fractional. Half of MAX_STEPS_TO_FALL_FOR_MAX_BOUNCING gives
    // 0.5, and from the full number on the result stays 1.
    return std::min(static_cast<double>(mRecord->CountSteps()) / MAX_STEPS_TO_FALL_FOR_MAX_BOUNCING, 1.0);
}

void ItemFallController::Start(double delay, ItemFallingData& record, Callback onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("ItemFallController::Start - is called when is active");
    ReleaseEntryClip();
    mStep = 0;
    mVelocity = INITIAL_VELOCITY;
    mAcc = INITIAL_ACC;
    mDistance = 0;
    mSpawning = mFalling = mBouncingNow = false;
    // Phases not yet begun count as complete; each clears its flag when it starts, and ending
    // while the flag is set is fatal.
    mSpawnComplete = mFallComplete = mBounceComplete = true;
    mSpawnTime = 0;
    mIsActive = true;
    mDelay = delay;
    // Kept as a pointer, so the caller's record has to outlive the run.
    mRecord = &record;
    mOnComplete = std::move(onComplete);
    mItem.reset();
    if (record.IsNewOnLevel()) {
        if (mSpawning)
            UtilFunctions::FatalError("ItemFallController::StartSpawn - called when is active");
        mSpawning = true;
        mSpawnComplete = false;
    } else {
        // Called at once, even with a delay pending: the piece leaves its handler now and starts
        // moving when the delay is over.
        StartFall();
    }
}

void ItemFallController::advanceTime(double seconds)
{
    if (!mIsActive)
        return;
    // The tick that uses up the delay counts in full: with 0.01 left, a tick of 0.016 moves the
    // piece by 0.016 s, not 0.006.
    mDelay -= seconds;
    if (mDelay > 0)
        return;
    if (mSpawning) {
        AdvanceItemSpawn(seconds);
        return;
    }
    // The fall goes first because it can start the bounce, which then advances in the same tick.
    if (mFalling)
        AdvanceFall(seconds);
    if (mBouncingNow && mIsActive)
        mBouncing->advanceTime(seconds);
}

void ItemFallController::AdvanceItemSpawn(double seconds)
{
    mSpawnTime += seconds;
    // A piece added at step 0 appears on the tick that ends the delay, one added at step 3 once
    // three times CELL_SPAWN_DELAY has passed.
    if (static_cast<int>(mSpawnTime / CELL_SPAWN_DELAY) < mRecord->StepWhereWasAdded())
        return;
    const auto pool = GamePlay::VisibleItemsPoolInstance();
    const auto field = GamePlay::LevelFieldInstance();
    const int type = mRecord->ItemType();
    if (Item::IsBerry(type))
        mItem = pool->GetBerryItem(type, true);
    else if (Item::IsHoneycomb(type))
        mItem = pool->GetHoneycombItem();
    else if (Item::IsBeehive(type))
        mItem = pool->GetBeehiveItem();
    else
        UtilFunctions::FatalError("ItemFallController::AdvanceItemSpawn - unknown new item type: " + std::to_string(type));
    const IntPoint& start = mRecord->GetStep(0);
    mItem->SetPos(CellCentre(start.x), CellCentre(start.y));
    field->AddItemToSprite(mItem);
    // With cells of 40, row -1 has its centre at -20 and its top at -40, so the clip is held; row
    // 0 has its top at 0 and needs none.
    if (!mHoldsEntryClip && mItem->Y() - CellSize() / 2 < 0) {
        field->HoldEntryClip(true);
        mHoldsEntryClip = true;
    }
    mItem->FalledInLastMove(true);
    // This changes the caller's record: from here on it describes an existing piece.
    mRecord->IsNewOnLevel(false);
    if (mSpawnComplete)
        UtilFunctions::FatalError("ItemFallController::OnSpawnComplete - called when is complete");
    mSpawnComplete = true;
    mSpawning = false;
    StartFall();
}

void ItemFallController::StartFall()
{
    StartTrack(*mAcceleration, [this](SingleAnimation&, const AnimationFrameData* frame) {
        if (!frame || !mItem)
            return;
        // Strength scales the departure from 1: a frame of 1.2 at strength 0.5 gives 1.1.
        const double k = Strength();
        mItem->SetScale(1 + (frame->scaleX - 1) * k, 1 + (frame->scaleY - 1) * k);
    });
    // A spawned piece is already set. Otherwise it is fetched before its handler removes it, and
    // mItem keeps it alive until it settles. Hamsters can fall but are not among the kinds
    // AdvanceItemSpawn creates.
    if (!mItem) {
        const auto field = GamePlay::LevelFieldInstance();
        const IntPoint& start = mRecord->GetStep(0);
        mItem = field->GetItem(start.x, start.y);
        mItem->FalledInLastMove(true);
        if (mItem->IsBerry())
            field->BerriesHandlerInstance()->RemoveBerry(start.x, start.y, false, false, false);
        else if (mItem->IsHoneycomb())
            field->HoneycombHandlerInstance()->RemoveHoneycomb(start.x, start.y, false, false);
        else if (mItem->IsBeehive())
            field->BeehiveHandlerInstance()->RemoveBeehive(start.x, start.y, false, false);
        else if (mItem->IsHamster())
            field->HamstersHandlerInstance()->RemoveHamster(start.x, start.y, false, false);
        else
            UtilFunctions::FatalError("ItemFallController::StartFall - wrong item " + std::to_string(mItem->Type()) + ", "
                                      + std::to_string(start.x) + ", " + std::to_string(start.y));
    }
    mFalling = true;
    mFallComplete = false;
}

void ItemFallController::AdvanceFall(double seconds)
{
    mAcceleration->advanceTime(seconds);
    mVelocity += mAcc * seconds;
    // Acceleration wears off but stops at zero, so the speed levels out instead of dropping.
    mAcc = std::max(0.0, mAcc - AIR_RESISTANCE * seconds);
    mDistance += mVelocity * seconds;
    const int last = mRecord->CountSteps() - 1;
    double length = VERTICAL_STEP_DISTANCE;
    // One long tick can pass several steps: a distance of 2.5 vertical steps passes two and leaves
    // half a step, which becomes t below. A one-step record has last = 0 and completes at once.
    while (mStep < last) {
        const IntPoint& from = mRecord->GetStep(mStep);
        const IntPoint& to = mRecord->GetStep(mStep + 1);
        length = from.x == to.x ? VERTICAL_STEP_DISTANCE : DIAGONAL_STEP_DISTANCE;
        if (mDistance < length)
            break;
        mDistance -= length;
        ++mStep;
    }
    if (mStep >= last) {
        OnFallComplete();
        return;
    }
    const IntPoint& from = mRecord->GetStep(mStep);
    const IntPoint& to = mRecord->GetStep(mStep + 1);
    const double t = mDistance / length;
    const double x = CellCentre(from.x + (to.x - from.x) * t);
    const double y = CellCentre(from.y + (to.y - from.y) * t);
    // Once the bounce runs it owns the height, and the fall changes x alone.
    if (mBouncingNow) {
        mItem->X(x);
        return;
    }
    mItem->SetPos(x, y);
    const double c = CellSize();
    if (mHoldsEntryClip && mItem->Y() - c * mItem->ScaleY() * 0.5 >= 0)
        ReleaseEntryClip();
    // Compares the scaled lower edge with the floor of the last cell: at cell 40 and scale 1.2 the
    // bounce starts with the centre 4 units short.
    const IntPoint& end = mRecord->GetStep(last);
    if (mItem->Y() + c * mItem->ScaleY() * 0.5 >= CellCentre(end.y) + c * 0.5)
        StartBouncing();
}

void ItemFallController::OnFallComplete()
{
    if (mFallComplete)
        UtilFunctions::FatalError("ItemFallController::OnFallComplete - called when is complete");
    mAcceleration->Stop();
    const IntPoint& end = *mRecord->GetLastStep();
    mItem->X(CellCentre(end.x));
    ReleaseEntryClip();
    mFalling = false;
    mFallComplete = true;
    // A tick that jumps past the last step gets here before the floor test could start the bounce.
    if (!mBouncingNow)
        StartBouncing();
    const auto delayer = GamePlay::SoundDelayerInstance();
    const auto resources = ZestrelGame::ResourcesInstance();
    const auto parameters = ZestrelGame::CommonParametersInstance();
    if (delayer && resources && parameters && resources->SoundsResourcesInstance()) {
        const auto& sounds = resources->SoundsResourcesInstance();
        const int count = parameters->SoundsCountConstantsInstance()->ElementFallSoundsCount();
        if (count > 0)
            delayer->PlaySound(SoundRoutines::GetRandomSound(1, count, [&](int i) { return sounds->GetElementFallSound(i); }),
                               mSoundToken);
    }
    TestSettled();
}

void ItemFallController::StartBouncing()
{
    if (mBouncingNow)
        UtilFunctions::FatalError("ItemFallController::StartBouncing - called when is active");
    mBouncingNow = true;
    mBounceComplete = false;
    const double sy = mItem->ScaleY();
    // Shifts the centre so that a squashed piece keeps to the floor: at cell 40 and sy 0.9 it goes
    // 2 down, plus 0.4 from the last term.
    mItem->Y(CellCentre(mRecord->GetLastStep()->y) + CellSize() * (1 - sy) * 0.5 + (1 - sy) * 4);
    StartTrack(*mBouncing, [this](SingleAnimation&, const AnimationFrameData* frame) { OnBounceFrame(frame); });
}

void ItemFallController::OnBounceFrame(const AnimationFrameData* frame)
{
    // A null frame marks the end of the track.
    if (frame) {
        const double k = Strength();
        const double sx = 1 + (frame->scaleX - 1) * k;
        const double sy = 1 + (frame->scaleY - 1) * k;
        mItem->SetScale(sx, sy);
        mItem->Y(CellCentre(mRecord->GetLastStep()->y) + CellSize() * (1 - sy) * 0.5 + (1 - sy) * 4);
        return;
    }
    if (mBounceComplete)
        UtilFunctions::FatalError("ItemFallController::OnBouncingComplete - called when is complete");
    mBounceComplete = true;
    mBouncingNow = false;
    TestSettled();
}

void ItemFallController::TestSettled()
{
    // Both the fall's end and the bounce's end call this; it goes on when neither is still
    // pending.
    if (!mFallComplete || !mBounceComplete)
        return;
    const IntPoint end = *mRecord->GetLastStep();
    if (const auto field = GamePlay::LevelFieldInstance())
        field->SetExistingItem(mItem, end.x, end.y, end.x, end.y);
    mItem->SetPos(CellCentre(end.x), CellCentre(end.y));
    mItem->SetUniformScale(1);
    mItem->OnNormalizeCoords();
    mIsActive = false;
    mItem.reset();
    mRecord = nullptr;
    // Moved out after the state is cleared, so that the callback can call Start again on this
    // controller.
    auto callback = std::move(mOnComplete);
    mOnComplete = nullptr;
    if (callback)
        callback(*this);
}

void ItemFallController::ReleaseEntryClip()
{
    if (!mHoldsEntryClip)
        return;
    // The flag pairs each hold with a single release, however often this is called.
    mHoldsEntryClip = false;
    if (const auto field = GamePlay::LevelFieldInstance())
        field->HoldEntryClip(false);
}

void ItemFallController::Delete()
{
    // Gives back a clip still held, so that the field is not left clipped for a piece that is
    // dropped. The callback goes uncalled.
    ReleaseEntryClip();
    mIsActive = false;
    if (mAcceleration)
        mAcceleration->Delete();
    if (mBouncing)
        mBouncing->Delete();
    mItem.reset();
    mRecord = nullptr;
    mOnComplete = nullptr;
}
