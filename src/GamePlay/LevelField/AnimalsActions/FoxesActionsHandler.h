#pragma once

#include <functional>

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/AnimalsActions/Actions/CountedStep.h"

// Drives every fox of the board at once: stun ends, move counting and wake-ups.
class FoxesActionsHandler : public IDeleteable {
public:
    FoxesActionsHandler();

    void StopStun();
    bool DecrementCounters(std::function<void()> onComplete);
    bool WakeUp(std::function<void()> onComplete);
    bool IsActive() const { return mStep.IsActive(); }
    void Delete() override { mStep.Drop(); }

private:
    // One board sweep that starts an operation on each fox and waits for those that started.
    template <class Operation>
    bool Sweep(const char* busyText, std::function<void()> onComplete, Operation&& operation);

    CountedStep mStep;
};
