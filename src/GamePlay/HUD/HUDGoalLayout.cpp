/*
 * Condenses the current level's goals into the few values the layout needs, falling back to zero
 * counters and no patterns when there is no level or no goals data.
 */
#include "GamePlay/HUD/HUDGoalLayout.h"

#include "Common/Goals/CollectResourcesGoal.h"
#include "Common/Goals/GoalsData.h"
#include "Common/LevelData/LevelData.h"
#include "ZestrelGame.h"

HUDGoalLayout HUDGoalLayout::FromCurrentLevel()
{
    HUDGoalLayout layout;
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    const auto goals = level ? level->GoalsDataInstance() : nullptr;
    if (!goals)
        return layout;
    // Resources take precedence: with both kinds present, patterns stays false.
    if (const auto resources = goals->GetCollectResourceGoals())
        layout.resourceKinds = resources->GoalsCount();
    else
        layout.patterns = goals->GetCollectPatternsGoals() != nullptr;
    return layout;
}
