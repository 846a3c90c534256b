/*
 * Runs the animals' turn against the current level field, fetched anew on each call, in two
 * stages. Hamsters are woken first, and if one starts, the turn ends with their callback.
 * Otherwise the mole counters go down, and their completion wakes the moles. A true result
 * promises that onComplete follows; false means nothing started and it will not be called.
 */
#pragma once

#include <functional>
#include <utility>

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelField/AnimalsActions/HamsterActionsHandler.h"
#include "GamePlay/LevelField/AnimalsActions/MolesActionsHandler.h"
#include "GamePlay/LevelField/LevelField.h"

// The animals' turn of a move: hamsters first; on a move without a hamster acting the
// moles count, and those at zero steal.
class AnimalsActionsHandler : public IDeleteable {
public:
    bool WakeUpAnimals(std::function<void()> onComplete)
    {
        const auto field = GamePlay::LevelFieldInstance();
        if (!field)
            return false;
        // Passed as a copy, since the mole stage still needs onComplete when no hamster starts.
        if (field->HamstersActionsHandlerInstance()->WakeUp(onComplete))
            return true;
        const std::weak_ptr<MolesActionsHandler> moles = field->MolesActionsHandlerInstance();
        return field->MolesActionsHandlerInstance()->DecrementCounters([moles, onComplete]() {
            const auto handler = moles.lock();
            // The turn was already reported as started, so it must be completed here when the
            // handler is gone or no mole wakes.
            if (!handler || !handler->WakeUp(onComplete))
                onComplete();
        });
    }
    bool ReSpawnAnimals(std::function<void()> onComplete)
    {
        const auto field = GamePlay::LevelFieldInstance();
        return field && field->HamstersActionsHandlerInstance()->ReSpawn(std::move(onComplete));
    }
    void StopStun()
    {
        if (const auto field = GamePlay::LevelFieldInstance())
            field->MolesActionsHandlerInstance()->StopStun();
    }
    void Delete() override {}
};
