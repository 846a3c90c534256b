#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "engine/core/CallbackSlot.h"
#include "GamePlay/LevelField/AnimalsActions/Actions/AnimalSteps.h"

class DecrementCountersAction;
class ReSpawnAction;
class StopStunAction;
class WakeUpAction;

// The animals' turn of a player's move: hamsters climb first; on a move without a climb
// the foxes and moles count together and those at zero act side by side.
class AnimalsActionsHandler : public IDeleteable, public std::enable_shared_from_this<AnimalsActionsHandler> {
public:
    explicit AnimalsActionsHandler(const AnimalSteps& steps);

    void StopStun();
    bool WakeUpAnimals(std::function<void()> onComplete);
    bool ReSpawnAnimals(std::function<void()> onComplete);
    void Delete() override;

private:
    void OnCountersDone();
    void FinishTurn();

    std::shared_ptr<StopStunAction> mStopStunAction;
    std::shared_ptr<DecrementCountersAction> mDecrementCounterAction;
    std::shared_ptr<WakeUpAction> mWakeUpAction;
    std::shared_ptr<ReSpawnAction> mReSpawnAction;
    AnimalSteps::Step mHamstersWakeUp;
    // The turn's completion waits here while the counters and the wake-ups run, so their
    // callbacks hold only a guarded slot and a counted move allocates nothing.
    std::function<void()> mOnTurnDone;
    engine::CallbackGuard<AnimalsActionsHandler> mCallbacks;
};
