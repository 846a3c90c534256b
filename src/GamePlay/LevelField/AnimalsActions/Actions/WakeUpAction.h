#pragma once

#include <functional>
#include <utility>

#include "GamePlay/LevelField/AnimalsActions/Actions/HandlersJoin.h"

// Foxes and moles at zero act together, from the same board.
class WakeUpAction : public HandlersJoin {
public:
    explicit WakeUpAction(const AnimalSteps& steps) : HandlersJoin("WakeUpAction", "WakeUp", {steps.FoxesWakeUp, steps.MolesWakeUp}) {}

    bool WakeUp(std::function<void()> onComplete) { return Run(std::move(onComplete)); }
};
