/*
 * Runs a fixed list of steps under one CountedStep, so several handlers look like a single
 * operation to the caller.
 */
#include "GamePlay/LevelField/AnimalsActions/Actions/HandlersJoin.h"

#include <utility>

HandlersJoin::HandlersJoin(const std::string& className, const std::string& operation, std::vector<AnimalSteps::Step> steps)
    : mBusyText(className + "::" + operation + " - called when is active")
    , mSteps(std::move(steps))
    , mStep(className + "::OnHandlerComplete - counter is under zero")
{
}

bool HandlersJoin::Run(std::function<void()> onComplete)
{
    mStep.Begin(mBusyText, std::move(onComplete));
    for (const auto& step : mSteps) {
        mStep.CountOne();
        // An empty step counts as not started, just like one that returns false.
        if (!step || !step([this] { mStep.OnOneComplete(); }))
            mStep.UncountOne();
    }
    return mStep.Settle();
}
