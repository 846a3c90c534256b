/*
 * Counts down the burning fires on a HUD icon. FireExtinguished credits both the level's goal and
 * a local clone, then redraws from the clone, whose difference between target and done is the
 * number shown.
 */
#include "GamePlay/HUD/Goals/ExtinguishFiresGoalHUD.h"

#include "Common/GameOptions/VisibleStage.h"
#include "Common/Goals/ExtinguishFiresGoal.h"
#include "Common/Goals/GoalsData.h"
#include "Common/LevelData/LevelData.h"
#include "Common/Resources/GamePlayResourceGetters/HUDTextureCatalogue.h"
#include "ZestrelGame.h"

ExtinguishFiresGoalHUD::ExtinguishFiresGoalHUD(bool mobile)
    : IconCounterGoalHUD(mobile, GoalsShared::HUDTextures(mobile).GetItemTextureForGoal(Item::FIRE))
    , mGoalDescriptionRef(ZestrelGame::CurrentLevelDataInstance()->GoalsDataInstance()->GetExtinguishFiresGoal())
    , mLocalGoalDescription(mGoalDescriptionRef->Clone())
{
}

void ExtinguishFiresGoalHUD::FireExtinguished()
{
    mGoalDescriptionRef->AddExtinguished(1);
    mLocalGoalDescription->AddExtinguished(1);
    UpdateHUD();
}

void ExtinguishFiresGoalHUD::CallWhenBecomeIdle(std::function<void()> onComplete)
{
    if (onComplete) onComplete();
}

void ExtinguishFiresGoalHUD::UpdateHUD()
{
    // The clone is null after Delete, and a late update then does nothing.
    if (mLocalGoalDescription) ShowLeft(mLocalGoalDescription->ToExtinguish() - mLocalGoalDescription->Extinguished());
}

void ExtinguishFiresGoalHUD::OnResize()
{
    // DeleteParts drops the icon and counter together with the sprite, so this one test covers all
    // three.
    if (!mSprite) return;
    mCounter->setX(0);
    // In the side panel the moves title starts 19 below the icon's centre: the number
    // stands just under a small flame, touching its foot.
    mCounter->setY(mMobile ? mIcon->height() : 13);
    Place(43, 76, 42);
}

void ExtinguishFiresGoalHUD::Delete()
{
    DeleteParts();
    mGoalDescriptionRef.reset();
    mLocalGoalDescription.reset();
}
