#pragma once

#include <functional>
#include <utility>

#include "GamePlay/LevelField/AnimalsActions/Actions/HandlersJoin.h"

// A missing hamster comes back in a cave column.
class ReSpawnAction : public HandlersJoin {
public:
    explicit ReSpawnAction(const AnimalSteps& steps) : HandlersJoin("ReSpawnAction", "ReSpawn", {steps.HamstersReSpawn}) {}

    bool ReSpawn(std::function<void()> onComplete) { return Run(std::move(onComplete)); }
};
