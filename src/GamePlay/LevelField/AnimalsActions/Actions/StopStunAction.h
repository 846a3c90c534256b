/*
 * Calls the two stun-ending steps directly, with no callback, count or busy state.
 */
#pragma once

#include <functional>

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/AnimalsActions/Actions/AnimalSteps.h"

// Ends the stun of every fox, then of every mole.
class StopStunAction : public IDeleteable {
public:
    // Copies just the two functions it needs, so the AnimalSteps object may go away afterwards.
    explicit StopStunAction(const AnimalSteps& steps) : mFoxes(steps.FoxesStopStun), mMoles(steps.MolesStopStun) {}

    void StopStun()
    {
        if (mFoxes)
            mFoxes();
        if (mMoles)
            mMoles();
    }
    void Delete() override {}

private:
    std::function<void()> mFoxes;
    std::function<void()> mMoles;
};
