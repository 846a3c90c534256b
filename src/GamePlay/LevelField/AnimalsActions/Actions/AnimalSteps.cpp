/*
 * Turns the three handlers' methods into plain function objects, so the actions can call them
 * without knowing the handler classes. Of builds the whole set through two helpers: Bind for
 * operations that report a start and call back, BindStopStun for the immediate ones. The steps do
 * not keep a handler alive, so the owner decides its lifetime.
 */
#include "GamePlay/LevelField/AnimalsActions/Actions/AnimalSteps.h"

#include <utility>

#include "GamePlay/LevelField/AnimalsActions/FoxesActionsHandler.h"
#include "GamePlay/LevelField/AnimalsActions/HamsterActionsHandler.h"
#include "GamePlay/LevelField/AnimalsActions/MolesActionsHandler.h"

namespace {

// Method must take a Done and return bool, as the call is made through a member pointer.
template <class Handler, class Method>
AnimalSteps::Step Bind(const std::shared_ptr<Handler>& handler, Method method)
{
    return [weak = std::weak_ptr<Handler>(handler), method](AnimalSteps::Done done) {
        const auto target = weak.lock();
        // The locked pointer holds the handler for the length of the call. With no handler the
        // result is false, so a join counts nothing and waits for nothing.
        return target ? ((*target).*method)(std::move(done)) : false;
    };
}

template <class Handler>
std::function<void()> BindStopStun(const std::shared_ptr<Handler>& handler)
{
    return [weak = std::weak_ptr<Handler>(handler)] {
        if (const auto target = weak.lock())
            target->StopStun();
    };
}

}  // namespace

AnimalSteps AnimalSteps::Of(const std::shared_ptr<FoxesActionsHandler>& foxes, const std::shared_ptr<MolesActionsHandler>& moles,
                            const std::shared_ptr<HamsterActionsHandler>& hamsters)
{
    AnimalSteps steps;
    steps.FoxesStopStun = BindStopStun(foxes);
    steps.MolesStopStun = BindStopStun(moles);
    steps.FoxesDecrementCounters = Bind(foxes, &FoxesActionsHandler::DecrementCounters);
    steps.MolesDecrementCounters = Bind(moles, &MolesActionsHandler::DecrementCounters);
    steps.FoxesWakeUp = Bind(foxes, &FoxesActionsHandler::WakeUp);
    steps.MolesWakeUp = Bind(moles, &MolesActionsHandler::WakeUp);
    steps.HamstersWakeUp = Bind(hamsters, &HamsterActionsHandler::WakeUp);
    steps.HamstersReSpawn = Bind(hamsters, &HamsterActionsHandler::ReSpawn);
    return steps;
}
