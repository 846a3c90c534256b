#pragma once

#include <functional>
#include <memory>

class FoxesActionsHandler;
class HamsterActionsHandler;
class MolesActionsHandler;

// The per-kind handlers' operations as the actions call them; each step follows the
// turn-step contract (true: one later callback; false: none).
struct AnimalSteps {
    using Done = std::function<void()>;
    using Step = std::function<bool(Done)>;

    std::function<void()> FoxesStopStun;
    std::function<void()> MolesStopStun;
    Step FoxesDecrementCounters;
    Step MolesDecrementCounters;
    Step FoxesWakeUp;
    Step MolesWakeUp;
    Step HamstersWakeUp;
    Step HamstersReSpawn;

    // Bound weakly: a step of a handler that is gone does nothing.
    static AnimalSteps Of(const std::shared_ptr<FoxesActionsHandler>& foxes, const std::shared_ptr<MolesActionsHandler>& moles,
                          const std::shared_ptr<HamsterActionsHandler>& hamsters);
};
