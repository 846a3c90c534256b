#pragma once

#include <functional>

#include "Common/Interfaces/IDeleteable.h"

// The animals' turn of a move. No animal piece acts yet, so both steps have no work.
class AnimalsActionsHandler : public IDeleteable {
public:
    bool WakeUpAnimals(std::function<void()> onComplete)
    {
        (void)onComplete;
        return false;
    }
    bool ReSpawnAnimals(std::function<void()> onComplete)
    {
        (void)onComplete;
        return false;
    }
    void StopStun() {}
    void Delete() override {}
};
