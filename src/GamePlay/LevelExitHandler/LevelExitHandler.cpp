#include "GamePlay/LevelExitHandler/LevelExitHandler.h"

#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/ExitLevelParams/ExitLevelParams.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Controllers/GameFlow.h"
#include "ZestrelGame.h"

LevelExitHandler::LevelExitHandler()
    : mExitLevelParams(std::make_shared<ExitLevelParams>())
{
}

void LevelExitHandler::OnQuitPressed()
{
    ++mQuitRequests;
}

void LevelExitHandler::DelegateExitingToGameFlow(int reason, bool noPopups)
{
    if (ZestrelGame::IsLevelDesigner()) {
        mExitLevelParams->reason(reason);
        ZestrelGame::CallLevelDesignerReturnFunc(mExitLevelParams);
        return;
    }
    if (mDelegated)
        return;
    mDelegated = true;
    mExitLevelParams->reason(reason);
    if (const auto parameters = ZestrelGame::GamePlayParametersInstance()) {
        mExitLevelParams->stars_earned(parameters->StarsEarned());
        mExitLevelParams->moves(parameters->MovesLeft());
    }
    if (const auto flow = ZestrelGame::GameFlowInstance())
        flow->ExitLevel(mExitLevelParams, noPopups);
}

void LevelExitHandler::LeaveToMenu()
{
    if (const auto parameters = ZestrelGame::CommonParametersInstance())
        parameters->UserExitedAtLeastOnceToMenu(true);
    if (const auto menu = ZestrelGame::MenuParametersInstance())
        menu->EnteredFromGamePlay(true);
    std::function<void()> callback = std::move(mOnMenuEnter);
    mOnMenuEnter = nullptr;
    if (callback)
        callback();
}

void LevelExitHandler::Delete()
{
    mOnMenuEnter = nullptr;
    mExitLevelParams.reset();
}
