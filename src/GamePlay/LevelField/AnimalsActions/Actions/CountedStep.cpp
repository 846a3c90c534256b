/*
 * Keeps the state of one run at a time: Begin opens it, Settle closes the starting phase, and
 * OnOneComplete ends the run when the count reaches zero.
 */
#include "GamePlay/LevelField/AnimalsActions/Actions/CountedStep.h"

#include <utility>

#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"

CountedStep::CountedStep(std::string underZeroText)
    : mUnderZeroText(std::move(underZeroText)), mRequesterId(TouchableRequests::NewRequesterId())
{
}

void CountedStep::Begin(std::string_view busyText, std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError(std::string(busyText));
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    GamePlay::ReportActive(mRequesterId);
    mToComplete = 0;
}

bool CountedStep::Settle()
{
    if (mToComplete > 0)
        return true;
    // Nothing is pending, so the completion is dropped uncalled and the caller learns the outcome
    // from false.
    mIsActive = false;
    mOnComplete = nullptr;
    GamePlay::ReportIdle(mRequesterId);
    return false;
}

void CountedStep::OnOneComplete()
{
    if (--mToComplete < 0)
        UtilFunctions::FatalError(mUnderZeroText);
    if (mToComplete > 0)
        return;
    mIsActive = false;
    GamePlay::ReportIdle(mRequesterId);
    // Moved out first, because the callback may begin a new run that stores its own completion.
    auto onComplete = std::move(mOnComplete);
    mOnComplete = nullptr;
    if (onComplete)
        onComplete();
}
