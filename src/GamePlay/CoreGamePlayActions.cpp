/*
 * Keeps the books for moves and score, passing each event to the parameters, tutorials, field,
 * goals and HUD that exist at the time. A swap is allowed while moves remain, and its completion
 * spends one. Score goes both to the rewarding messages and to the score goal.
 */
#include "GamePlay/CoreGamePlayActions.h"

#include "Common/Goals/GainScoreGoal.h"
#include "Common/Goals/GoalsData.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/LevelData/LevelData.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/HUD/HUD.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/Matching/ShapeMatcherController.h"
#include "GamePlay/LevelField/MultipliersReseter.h"
#include "GamePlay/LevelField/ObstaclesActions/ThornsInfectingHandler.h"
#include "GamePlay/LevelField/RewardingMessages/RewardingMessageController.h"
#include "GamePlay/Tutorials/Tutorials.h"
#include "ZestrelGame.h"

bool CoreGamePlayActions::UserCanMakeSwapNow() const
{
    // Without game parameters the swap is refused.
    const auto parameters = ZestrelGame::GamePlayParametersInstance();
    return parameters && parameters->MovesLeft() > 0;
}

void CoreGamePlayActions::OnUserStartSwap()
{
    if (const auto tutorials = GamePlay::TutorialsInstance())
        tutorials->OnStartSwap();
}

void CoreGamePlayActions::OnUserSwapComplete()
{
    // The move is spent before the tutorials hear of the swap, and the HUD is redrawn after all
    // the resets, so it shows the finished state.
    if (const auto parameters = ZestrelGame::GamePlayParametersInstance())
        parameters->MakeMove();
    if (const auto tutorials = GamePlay::TutorialsInstance())
        tutorials->OnSwapDone();
    if (const auto field = GamePlay::LevelFieldInstance()) {
        field->RewardingMessageControllerInstance()->Reset();
        field->ShapeMatcherHandlerInstance()->ResetCascadesCount();
        field->ThornsInfectingHandlerInstance()->ResetDestroyedThorns();
        field->MultipliersReseterInstance()->ResetAllMultipliers();
    }
    if (const auto hud = GamePlay::HUDInstance())
        hud->UpdateHUD();
}

void CoreGamePlayActions::AddScore(int points, bool refresh)
{
    if (const auto field = GamePlay::LevelFieldInstance())
        field->RewardingMessageControllerInstance()->IncrementScore(points);
    if (const auto level = ZestrelGame::CurrentLevelDataInstance())
        level->GoalsDataInstance()->GetGainScoreGoal()->AddCollected(points);
    // Pass false to add several scores without a redraw for each; the goal and the messages are
    // still updated.
    if (refresh)
        if (const auto hud = GamePlay::HUDInstance())
            hud->UpdateHUD();
}
