/*
 * Sequences the animals' turn from the bound steps. WakeUpAnimals tries the hamsters, then the
 * joint fox and mole count; OnCountersDone goes on to the joint wake-up, and FinishTurn hands the
 * stored completion back to the caller. The handler must be owned by a shared_ptr, because its
 * callbacks are made from weak_from_this.
 */
#include "GamePlay/LevelField/AnimalsActions/AnimalsActionsHandler.h"

#include <utility>

#include "GamePlay/LevelField/AnimalsActions/Actions/DecrementCountersAction.h"
#include "GamePlay/LevelField/AnimalsActions/Actions/ReSpawnAction.h"
#include "GamePlay/LevelField/AnimalsActions/Actions/StopStunAction.h"
#include "GamePlay/LevelField/AnimalsActions/Actions/WakeUpAction.h"

AnimalsActionsHandler::AnimalsActionsHandler(const AnimalSteps& steps)
    : mStopStunAction(std::make_shared<StopStunAction>(steps))
    , mDecrementCounterAction(std::make_shared<DecrementCountersAction>(steps))
    , mWakeUpAction(std::make_shared<WakeUpAction>(steps))
    , mReSpawnAction(std::make_shared<ReSpawnAction>(steps))
    , mHamstersWakeUp(steps.HamstersWakeUp)
{
}

void AnimalsActionsHandler::StopStun()
{
    if (mStopStunAction)
        mStopStunAction->StopStun();
}

bool AnimalsActionsHandler::WakeUpAnimals(std::function<void()> onComplete)
{
    // After Delete the action is null, and the turn is refused before the hamsters are tried.
    if (!mDecrementCounterAction)
        return false;
    // A move on which a hamster climbs or leaves is not counted for the foxes and moles.
    if (mHamstersWakeUp && mHamstersWakeUp(onComplete))
        return true;
    // Stored before the count starts, so that it is in place when the counters' callback leads to
    // FinishTurn.
    mOnTurnDone = std::move(onComplete);
    if (mDecrementCounterAction->Decrement(mCallbacks.Make(weak_from_this(), [](AnimalsActionsHandler& self) { self.OnCountersDone(); })))
        return true;
    // No counter started, so no callback will come; the completion is dropped and false tells the
    // caller to go on.
    mOnTurnDone = nullptr;
    return false;
}

void AnimalsActionsHandler::OnCountersDone()
{
    // When no fox or mole wakes, the turn is finished here, since WakeUpAnimals has already
    // returned true and its caller is waiting.
    if (mWakeUpAction && mWakeUpAction->WakeUp(mCallbacks.Make(weak_from_this(), [](AnimalsActionsHandler& self) { self.FinishTurn(); })))
        return;
    FinishTurn();
}

void AnimalsActionsHandler::FinishTurn()
{
    // The member is emptied before the call, so the completion may start another turn without
    // having its new callback erased.
    auto onComplete = std::move(mOnTurnDone);
    mOnTurnDone = nullptr;
    if (onComplete)
        onComplete();
}

bool AnimalsActionsHandler::ReSpawnAnimals(std::function<void()> onComplete)
{
    return mReSpawnAction && mReSpawnAction->ReSpawn(std::move(onComplete));
}

void AnimalsActionsHandler::Delete()
{
    // The casts to the common interface let one list hold four different action types.
    for (const auto& action : {std::static_pointer_cast<IDeleteable>(mStopStunAction), std::static_pointer_cast<IDeleteable>(mDecrementCounterAction),
                               std::static_pointer_cast<IDeleteable>(mWakeUpAction), std::static_pointer_cast<IDeleteable>(mReSpawnAction)})
        if (action)
            action->Delete();
    mStopStunAction.reset();
    mDecrementCounterAction.reset();
    mWakeUpAction.reset();
    mReSpawnAction.reset();
    mHamstersWakeUp = nullptr;
    mOnTurnDone = nullptr;
}
