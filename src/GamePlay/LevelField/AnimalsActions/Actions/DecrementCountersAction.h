/*
 * Hands the fox and mole counting steps, foxes first, to HandlersJoin; Decrement returns false
 * when neither kind has started anything.
 */
#pragma once

#include <functional>
#include <utility>

#include "GamePlay/LevelField/AnimalsActions/Actions/HandlersJoin.h"

// Fox and mole counters count the move together.
class DecrementCountersAction : public HandlersJoin {
public:
    explicit DecrementCountersAction(const AnimalSteps& steps) : HandlersJoin("DecrementCountersAction", "Decrement", {steps.FoxesDecrementCounters, steps.MolesDecrementCounters}) {}

    bool Decrement(std::function<void()> onComplete) { return Run(std::move(onComplete)); }
};
