/*
 * Gives the level one object for its whole HUD. A caller hangs it in a display tree, drives it
 * through the calls of the common HUD interface, and reaches single parts through abstract
 * interfaces. Those interfaces are merely declared here, so code including this header does not
 * come to depend on the concrete phone or web parts.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Common/Interfaces/HUD/IHUD.h"

namespace engine {
class DisplayObjectContainer;
}
class IBoostersHUD;
class IGoalsHUD;
class IMovesLeftHUD;
class IScoreBarHUD;
class ISettingsHUD;

// The in-level HUD frame: it builds its parts and forwards every HUD call to them.
class HUD : public IHUD {
public:
    HUD();

    void OnResize() override;
    void OnNormalizeCoords() override;
    void Delete() override;
    void PrepareForLevelShowing() override;
    // The callback stands for the whole HUD, not for a single part, so a caller can wait on it
    // before going on.
    void OnShowingLevel(std::function<void()> onComplete) override;
    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent) override;
    void AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index) override;
    void RemoveFromParent() override;
    std::shared_ptr<engine::DisplayObjectContainer> GetParent() const override;
    void UpdateHUD() override;

    // Acts on the container that holds the parts, so it leaves the touch state set on a single
    // part as it is.
    void SetTouchableState(bool touchable);
    std::shared_ptr<IBoostersHUD> BoostersHUDInstance() const { return nullptr; }
    std::shared_ptr<IGoalsHUD> GoalsHUDInstance() const { return mGoalsHUD; }
    std::shared_ptr<IMovesLeftHUD> MovesLeftHUDInstance() const { return mMovesLeftHUD; }
    std::shared_ptr<IScoreBarHUD> ScoreBarHUDInstance() const { return mScoreBarHUD; }
    std::shared_ptr<ISettingsHUD> SettingsHUDInstance() const { return mSettingsHUD; }

private:
    void OnComponentShowed();

    std::shared_ptr<engine::DisplayObjectContainer> mSprite;
    int mComponentsToShowing = 0;
    std::vector<std::shared_ptr<IHUD>> mComponentsVector;
    std::shared_ptr<IScoreBarHUD> mScoreBarHUD;
    std::shared_ptr<IMovesLeftHUD> mMovesLeftHUD;
    std::shared_ptr<IGoalsHUD> mGoalsHUD;
    std::shared_ptr<ISettingsHUD> mSettingsHUD;
    std::function<void()> mOnShowed;
};
