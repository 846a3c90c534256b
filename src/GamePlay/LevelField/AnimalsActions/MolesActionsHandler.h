#pragma once

#include <functional>

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/AnimalsActions/AnimalsSweep.h"

// Every mole of the board at once: their stun ends, they count a move, they steal.
class MolesActionsHandler : public IDeleteable {
public:
    MolesActionsHandler();
    void StopStun();
    bool DecrementCounters(std::function<void()> onComplete);
    bool WakeUp(std::function<void()> onComplete);
    bool IsActive() const { return mSweep.IsActive(); }
    void Delete() override;

private:
    AnimalsSweep mSweep;
};
