/*
 * Applies fox operations to the whole board. StopStun acts at once, while DecrementCounters and
 * WakeUp go through Sweep, which counts the foxes that start and reports once they have finished.
 * Both share mStep, so starting one while the other is still running is fatal.
 */
#include "GamePlay/LevelField/AnimalsActions/FoxesActionsHandler.h"

#include <memory>
#include <utility>

#include "GamePlay/GamePlay.h"
#include "GamePlay/Items/FoxItem/FoxItem.h"
#include "GamePlay/LevelField/LevelField.h"

FoxesActionsHandler::FoxesActionsHandler() : mStep("FoxesActionsHandler::OnActionComplete - counter is under zero") {}

void FoxesActionsHandler::StopStun()
{
    if (const auto field = GamePlay::LevelFieldInstance())
        field->ForEachItem([](int, int, const std::shared_ptr<VisibleItem>& item) {
            if (item->IsFox())
                std::static_pointer_cast<FoxItem>(item)->StopStun();
        });
}

// The operation receives a fox and a callback, and returns whether that fox started; this is the
// only part in which counting and waking differ.
template <class Operation>
bool FoxesActionsHandler::Sweep(const char* busyText, std::function<void()> onComplete, Operation&& operation)
{
    mStep.Begin(busyText, std::move(onComplete));
    if (const auto field = GamePlay::LevelFieldInstance())
        field->ForEachItem([&](int, int, const std::shared_ptr<VisibleItem>& item) {
            if (!item->IsFox())
                return;
            mStep.CountOne();
            // The callback is handed the fox that finished, but only the number of finished foxes
            // matters here.
            if (!operation(*std::static_pointer_cast<FoxItem>(item), [this](const std::shared_ptr<FoxItem>&) { mStep.OnOneComplete(); }))
                mStep.UncountOne();
        });
    // Gives false without a field, without foxes, or when none of them started.
    return mStep.Settle();
}

bool FoxesActionsHandler::DecrementCounters(std::function<void()> onComplete)
{
    return Sweep("FoxesActionsHandler::DecrementCounter - called when is active", std::move(onComplete),
                 [](FoxItem& fox, FoxItem::Callback done) { return fox.DecrementCounter(std::move(done)); });
}

bool FoxesActionsHandler::WakeUp(std::function<void()> onComplete)
{
    return Sweep("FoxesActionsHandler::WakeUp - called when is active", std::move(onComplete),
                 [](FoxItem& fox, FoxItem::Callback done) { return fox.WakeUp(std::move(done)); });
}
