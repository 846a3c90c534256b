/*
 * Applies mole operations to the whole board: StopStun visits the moles directly, while counting
 * and waking run through one shared AnimalsSweep. The sweep is idle again before it calls back, so
 * WakeUp may be started from the completion of DecrementCounters.
 */
#include "GamePlay/LevelField/AnimalsActions/MolesActionsHandler.h"

#include <utility>

#include "GamePlay/Items/MoleItem/MoleItem.h"

MolesActionsHandler::MolesActionsHandler()
    : mSweep("MolesActionsHandler")
{
}

void MolesActionsHandler::StopStun()
{
    const auto field = GamePlay::LevelFieldInstance();
    if (!field)
        return;
    field->ForEachItem([](int, int, const std::shared_ptr<VisibleItem>& item) {
        if (item->IsMole())
            std::static_pointer_cast<MoleItem>(item)->StopStun();
    });
}

bool MolesActionsHandler::DecrementCounters(std::function<void()> onComplete)
{
    // Returns false when no mole started, in which case onComplete is not called.
    return mSweep.Run<MoleItem>("DecrementCounter", &Item::IsMole, std::move(onComplete),
                                [](const std::shared_ptr<MoleItem>& mole, std::function<void()> done) {
                                    // Adapts the sweep's plain callback to the mole's, whose
                                    // argument is not needed for counting.
                                    return mole->DecrementCounter([done = std::move(done)](const std::shared_ptr<MoleItem>&) { done(); });
                                });
}

bool MolesActionsHandler::WakeUp(std::function<void()> onComplete)
{
    return mSweep.Run<MoleItem>("WakeUp", &Item::IsMole, std::move(onComplete),
                                [](const std::shared_ptr<MoleItem>& mole, std::function<void()> done) {
                                    return mole->WakeUp([done = std::move(done)](const std::shared_ptr<MoleItem>&) { done(); });
                                });
}

void MolesActionsHandler::Delete()
{
    // Forgets only the completion; moles still under way keep counting down and release the sweep.
    mSweep.Drop();
}
