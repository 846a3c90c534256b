#include "GamePlay/HUD/GoalsHUD.h"

#include "Common/Goals/CollectGingersGoal.h"
#include "Common/Goals/CollectPatternsGoal.h"
#include "Common/Goals/CollectResourcesGoal.h"
#include "Common/Goals/ExtinguishFiresGoal.h"
#include "Common/Goals/GainScoreGoal.h"
#include "Common/Goals/GoalsData.h"
#include "Common/Goals/ItemsCollectGoal.h"
#include "Common/Items/ItemsOutsideName.h"
#include "Common/LevelData/LevelData.h"
#include "Common/Utils/UtilFunctions.h"
#include "ZestrelGame.h"
#include "engine/text/TextField.h"

namespace {

std::string Progress(int done, int target)
{
    return std::to_string(std::min(done, target)) + " / " + std::to_string(target);
}

}  // namespace

GoalsHUD::GoalsHUD()
    : mText(NewText(14, 0x4A301A, true))
{
    mSprite->addChild(mText);
}

void GoalsHUD::OnResize()
{
    const Box box = SlotBox(Slot::Goals);
    Place(box.x, box.y, box.width, box.height);
    mText->setBoxSize(static_cast<float>(box.width - 10), static_cast<float>(box.height - 8));
    mText->setX(5);
    mText->setY(4);
    mShown.clear();
    UpdateHUD();
}

void GoalsHUD::UpdateHUD()
{
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    if (!level)
        return;
    const auto goals = level->GoalsDataInstance();
    std::string text;
    if (const auto resources = goals->GetCollectResourceGoals()) {
        for (int i = 0; i < resources->GoalsCount(); ++i) {
            const auto goal = resources->GetItemCollectGoalRef(i);
            if (!text.empty())
                text += "   ";
            text += UtilFunctions::GetTranslatedString(std::string("LevelHUD/item_") + (ItemsOutsideName::ItemOutsideName(goal->Type()) ? ItemsOutsideName::ItemOutsideName(goal->Type()) : ""))
                  + " " + Progress(goal->Collected(), goal->ToCollect());
        }
    } else if (const auto patterns = goals->GetCollectPatternsGoals()) {
        text = UtilFunctions::GetTranslatedString("LevelHUD/patterns") + " "
             + Progress(patterns->CollectedPatterns(), patterns->PatternsCount());
    } else if (const auto gingers = goals->GetCollectGingersGoals()) {
        text = UtilFunctions::GetTranslatedString("LevelHUD/gingers") + " " + Progress(gingers->Collected(), gingers->ToCollect());
    } else if (const auto fires = goals->GetExtinguishFiresGoal()) {
        text = UtilFunctions::GetTranslatedString("LevelHUD/fires") + " " + Progress(fires->Extinguished(), fires->ToExtinguish());
    } else {
        const auto score = goals->GetGainScoreGoal();
        text = UtilFunctions::GetTranslatedString("LevelHUD/target") + " " + Progress(score->Collected(), score->ToCollect());
    }
    if (text == mShown)
        return;
    mShown = text;
    mText->setText(text);
}
