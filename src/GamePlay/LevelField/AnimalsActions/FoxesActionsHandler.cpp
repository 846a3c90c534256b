#include "GamePlay/LevelField/AnimalsActions/FoxesActionsHandler.h"

#include <memory>
#include <utility>

#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Items/FoxItem/FoxItem.h"
#include "GamePlay/LevelField/LevelField.h"

FoxesActionsHandler::FoxesActionsHandler() : mRequesterId(TouchableRequests::NewRequesterId()) {}

void FoxesActionsHandler::StopStun()
{
    if (const auto field = GamePlay::LevelFieldInstance())
        field->ForEachItem([](int, int, const std::shared_ptr<VisibleItem>& item) {
            if (item->IsFox())
                std::static_pointer_cast<FoxItem>(item)->StopStun();
        });
}

template <class Operation>
bool FoxesActionsHandler::Sweep(const char* busyText, std::function<void()> onComplete, Operation&& operation)
{
    if (mIsActive)
        UtilFunctions::FatalError(busyText);
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    GamePlay::ReportActive(mRequesterId);
    mFoxesToComplete = 0;
    if (const auto field = GamePlay::LevelFieldInstance())
        field->ForEachItem([&](int, int, const std::shared_ptr<VisibleItem>& item) {
            if (!item->IsFox())
                return;
            ++mFoxesToComplete;
            if (!operation(*std::static_pointer_cast<FoxItem>(item), [this](const std::shared_ptr<FoxItem>&) { OnActionComplete(); }))
                --mFoxesToComplete;
        });
    if (mFoxesToComplete == 0) {
        mIsActive = false;
        mOnComplete = nullptr;
        GamePlay::ReportIdle(mRequesterId);
        return false;
    }
    return true;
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

void FoxesActionsHandler::OnActionComplete()
{
    if (--mFoxesToComplete < 0)
        UtilFunctions::FatalError("FoxesActionsHandler::OnActionComplete - counter is under zero");
    if (mFoxesToComplete > 0)
        return;
    mIsActive = false;
    GamePlay::ReportIdle(mRequesterId);
    auto onComplete = std::move(mOnComplete);
    mOnComplete = nullptr;
    if (onComplete)
        onComplete();
}
