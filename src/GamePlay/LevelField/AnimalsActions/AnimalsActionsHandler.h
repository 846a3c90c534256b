#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/AnimalsActions/Actions/AnimalSteps.h"

class DecrementCountersAction;
class ReSpawnAction;
class StopStunAction;
class WakeUpAction;

// The animals' turn of a player's move: hamsters climb first; on a move without a climb
// the foxes and moles count together and those at zero act side by side.
class AnimalsActionsHandler : public IDeleteable {
public:
    explicit AnimalsActionsHandler(const AnimalSteps& steps);

    void StopStun();
    bool WakeUpAnimals(std::function<void()> onComplete);
    bool ReSpawnAnimals(std::function<void()> onComplete);
    void Delete() override;

private:
    std::shared_ptr<StopStunAction> mStopStunAction;
    std::shared_ptr<DecrementCountersAction> mDecrementCounterAction;
    std::shared_ptr<WakeUpAction> mWakeUpAction;
    std::shared_ptr<ReSpawnAction> mReSpawnAction;
    AnimalSteps::Step mHamstersWakeUp;
};
