/*
 * Assembles the level's HUD from its parts and passes the frame's calls on to them. On a phone the
 * five parts stand on their own in the group. Otherwise the group holds a single side panel, and
 * the five handles are taken from it. Both ways the parts hang in one container, so moving,
 * snapping or blocking touches on it covers the whole HUD.
 */
#include "GamePlay/HUD/HUD.h"

#include "Common/Interfaces/HUD/IBoostersHUD.h"
#include "Common/Interfaces/HUD/IGoalsHUD.h"
#include "Common/Interfaces/HUD/IMovesLeftHUD.h"
#include "Common/Interfaces/HUD/IScoreBarHUD.h"
#include "Common/Interfaces/HUD/ISettingsHUD.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "GamePlay/HUD/GoalsHUD.h"
#include "GamePlay/HUD/MOB/BoostersHUD/BoostersHUD.h"
#include "GamePlay/HUD/MOB/MovesLeftHUD/MovesLeftHUD.h"
#include "GamePlay/HUD/MOB/ScoreBarHUD/ScoreBarHUD.h"
#include "GamePlay/HUD/MOB/SettingsHUD/SettingsHUD.h"
#include "GamePlay/HUD/WEB/BackGround/BackGroundHUD.h"
#include "ZestrelGame.h"

HUD::HUD()
{
    if (ZestrelGame::IsMobile()) {
        // The order matters twice: the group forwards calls in it, and the parts are attached to
        // the container in it.
        mComponentsVector.Add(std::make_shared<MOB::ScoreBarHUD>());
        mComponentsVector.Add(MOB::MovesLeftHUD::Create());
        mComponentsVector.Add(std::make_shared<GoalsHUD>(true));
        mComponentsVector.Add(std::make_shared<MOB::BoostersHUD>());
        mComponentsVector.Add(std::make_shared<MOB::SettingsHUD>());
        // Each handle is found by the interface a part implements, so it does not depend on the
        // part's position in the list.
        mBoosters = mComponentsVector.First<IBoostersHUD>();
        mGoals = mComponentsVector.First<IGoalsHUD>();
        mMovesLeft = mComponentsVector.First<IMovesLeftHUD>();
        mScoreBar = mComponentsVector.First<IScoreBarHUD>();
        mSettings = mComponentsVector.First<ISettingsHUD>();
    } else {
        const auto panel = std::make_shared<WEB::BackGroundHUD>();
        mComponentsVector.Add(panel);
        mBoosters = panel->BoostersHUDInstance();
        mGoals = panel->GoalsHUDInstance();
        mMovesLeft = panel->MovesLeftHUDInstance();
        mScoreBar = panel->ScoreBarHUDInstance();
        mSettings = panel->SettingsHUDInstance();
    }
    for (const auto& part : mComponentsVector.Parts())
        part->AddToParent(mSprite);
    UpdateHUD();
}

void HUD::UpdateHUD()
{
    mComponentsVector.UpdateHUD();
}

void HUD::OnResize()
{
    mComponentsVector.OnResize();
}

void HUD::OnNormalizeCoords()
{
    CoordinatesNormalization::NormalizeCoords(mSprite);
    mComponentsVector.OnNormalizeCoords();
}

void HUD::PrepareForLevelShowing()
{
    mComponentsVector.PrepareForLevelShowing();
}

void HUD::OnShowingLevel(std::function<void()> onComplete)
{
    // The caller hears back once, after the last entry ends: five entries are counted on a phone,
    // one for the side panel.
    mComponentsVector.OnShowingLevel(std::move(onComplete));
}

void HUD::SetTouchableState(bool touchable)
{
    mSprite->setTouchable(touchable);
}

void HUD::Delete()
{
    // The parts go first, while their container still stands. The handles share ownership of the
    // same parts, so without the resets they would keep them alive after the group has let go.
    mComponentsVector.Delete();
    mBoosters.reset();
    mGoals.reset();
    mMovesLeft.reset();
    mScoreBar.reset();
    mSettings.reset();
    DisposeSprite();
}
