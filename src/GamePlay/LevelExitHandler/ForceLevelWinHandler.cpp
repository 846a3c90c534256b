/*
 * Fills the current level's goals through their own counting methods, refreshes the HUD and then
 * takes the normal level-complete road. The score goal is credited in any case, and after it the
 * first goal kind found among resources, patterns, gingers and fires.
 */
#include "GamePlay/LevelExitHandler/ForceLevelWinHandler.h"

#include "Common/Goals/CollectGingersGoal.h"
#include "Common/Goals/CollectPatternsGoal.h"
#include "Common/Goals/CollectResourcesGoal.h"
#include "Common/Goals/ExtinguishFiresGoal.h"
#include "Common/Goals/GainScoreGoal.h"
#include "Common/Goals/GoalsData.h"
#include "Common/LevelData/LevelData.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/HUD/HUD.h"
#include "GamePlay/LevelExitHandler/LevelExitHandler.h"
#include "ZestrelGame.h"

void ForceLevelWinHandler::WinLevel()
{
    // Without level data nothing happens, not even the completion.
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    if (!level)
        return;
    const auto goals = level->GoalsDataInstance();
    goals->GetGainScoreGoal()->AddCollected(level->OneStarScore());
    if (const auto resources = goals->GetCollectResourceGoals()) {
        for (int i = 0; i < resources->GoalsCount(); ++i) {
            const auto goal = resources->GetItemCollectGoalRef(i);
            // The whole target is credited, not the remainder, so a goal of 20 gets 20 more
            // whatever was collected before.
            goal->AddCollected(goal->ToCollect());
        }
    } else if (const auto patterns = goals->GetCollectPatternsGoals()) {
        // The start value is read once, before the patterns advance: with 2 of 5 collected the
        // body runs three times.
        for (int i = patterns->CollectedPatterns(); i < patterns->PatternsCount(); ++i)
            patterns->AchieveCurrentPatternAndMoveToNext();
    } else if (const auto gingers = goals->GetCollectGingersGoals()) {
        gingers->AddCollected(gingers->ToCollect());
    } else if (const auto fires = goals->GetExtinguishFiresGoal()) {
        fires->AddExtinguished(fires->ToExtinguish());
    }
    // The HUD is told before the completion, because that road waits for the goal displays to come
    // to rest.
    if (const auto hud = GamePlay::HUDInstance())
        hud->UpdateHUD();
    if (const auto exit = GamePlay::LevelExitHandlerInstance())
        exit->OnLevelComplete();
}
