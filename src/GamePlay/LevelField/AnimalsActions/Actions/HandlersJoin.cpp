#include "GamePlay/LevelField/AnimalsActions/Actions/HandlersJoin.h"

#include <utility>

#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"

HandlersJoin::HandlersJoin(const std::string& className, const std::string& operation, std::vector<AnimalSteps::Step> steps)
    : mBusyText(className + "::" + operation + " - called when is active")
    , mUnderZeroText(className + "::OnHandlerComplete - counter is under zero")
    , mSteps(std::move(steps))
    , mRequesterId(TouchableRequests::NewRequesterId())
{
}

bool HandlersJoin::Run(std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError(mBusyText);
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    GamePlay::ReportActive(mRequesterId);
    mHandlersToComplete = static_cast<int>(mSteps.size());
    for (const auto& step : mSteps)
        if (!step || !step([this] { OnHandlerComplete(); }))
            --mHandlersToComplete;
    if (mHandlersToComplete == 0) {
        mIsActive = false;
        mOnComplete = nullptr;
        GamePlay::ReportIdle(mRequesterId);
        return false;
    }
    return true;
}

void HandlersJoin::OnHandlerComplete()
{
    if (--mHandlersToComplete < 0)
        UtilFunctions::FatalError(mUnderZeroText);
    if (mHandlersToComplete > 0)
        return;
    mIsActive = false;
    GamePlay::ReportIdle(mRequesterId);
    auto onComplete = std::move(mOnComplete);
    mOnComplete = nullptr;
    if (onComplete)
        onComplete();
}
