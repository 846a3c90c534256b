#pragma once

#include "Common/Interfaces/HUD/IHUD.h"
#include "GamePlay/HUD/HUDPartsGroup.h"
#include "GamePlay/HUD/HUDSpriteChild.h"

#include <functional>
#include <memory>

class IBoostersHUD;
class IGoalsHUD;
class IMovesLeftHUD;
class IScoreBarHUD;
class ISettingsHUD;
namespace WEB {
class BackGroundHUD;
}

// The in-level HUD frame: it builds the parts of the running variant, forwards every HUD
// call to them and is the only way to reach them.
class HUD : public HUDSpriteChild<IHUD> {
public:
    // The level's model must exist: the parts read it.
    HUD();

    void UpdateHUD() override;
    void OnResize() override;
    void OnNormalizeCoords() override;
    void PrepareForLevelShowing() override;
    void OnShowingLevel(std::function<void()> onComplete) override;
    void Delete() override;

    // While off, no HUD part takes a touch, whatever its own switches say.
    void SetTouchableState(bool touchable);

    std::shared_ptr<IBoostersHUD> BoostersHUDInstance() const { return mBoosters; }
    std::shared_ptr<IGoalsHUD> GoalsHUDInstance() const { return mGoals; }
    std::shared_ptr<IMovesLeftHUD> MovesLeftHUDInstance() const { return mMovesLeft; }
    std::shared_ptr<IScoreBarHUD> ScoreBarHUDInstance() const { return mScoreBar; }
    std::shared_ptr<ISettingsHUD> SettingsHUDInstance() const { return mSettings; }
    const HUDPartsGroup& Parts() const { return mComponentsVector; }

private:
    HUDPartsGroup mComponentsVector{"HUDController::OnShowingLevel - counter is under zero"};
    // Found once: each part implements exactly one of the five contracts.
    std::shared_ptr<IBoostersHUD> mBoosters;
    std::shared_ptr<IGoalsHUD> mGoals;
    std::shared_ptr<IMovesLeftHUD> mMovesLeft;
    std::shared_ptr<IScoreBarHUD> mScoreBar;
    std::shared_ptr<ISettingsHUD> mSettings;
};
