#pragma once

#include "Common/Interfaces/HUD/IHUD.h"
#include "GamePlay/HUD/HUDPartsGroup.h"
#include "GamePlay/HUD/HUDSpriteChild.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Image;
}
class IBoostersHUD;
class IGoalsHUD;
class IMovesLeftHUD;
class IScoreBarHUD;
class ISettingsHUD;

namespace WEB {

// The web HUD: a board on the left of the level with the web parts on it, which slides
// in with the level, and a strip of bushes along the top edge holding the settings.
class BackGroundHUD : public HUDSpriteChild<IHUD> {
public:
    static constexpr int BUSHES_PER_ROW = 10;
    static constexpr double SLIDE_TIME = 0.7;

    BackGroundHUD();

    void UpdateHUD() override;
    void OnResize() override;
    void OnNormalizeCoords() override;
    void PrepareForLevelShowing() override;
    void OnShowingLevel(std::function<void()> onComplete) override;
    void Delete() override;

    // Each the first part that implements the contract.
    std::shared_ptr<IMovesLeftHUD> MovesLeftHUDInstance() const;
    std::shared_ptr<IBoostersHUD> BoostersHUDInstance() const;
    std::shared_ptr<IGoalsHUD> GoalsHUDInstance() const;
    std::shared_ptr<IScoreBarHUD> ScoreBarHUDInstance() const;
    std::shared_ptr<ISettingsHUD> SettingsHUDInstance() const;

    const std::shared_ptr<engine::DisplayObjectContainer>& BushesSprite() const { return mBushesSprite; }
    const std::shared_ptr<engine::DisplayObjectContainer>& OtherSprite() const { return mOtherSprite; }
    const std::shared_ptr<engine::Image>& BackGroundImage() const { return mBackGroundImage; }
    const std::vector<std::shared_ptr<engine::Image>>& BushesBarImages() const { return mBushesBarImages; }

private:
    void LayoutImages();

    std::shared_ptr<engine::DisplayObjectContainer> mBushesSprite;
    std::shared_ptr<engine::DisplayObjectContainer> mOtherSprite;
    std::shared_ptr<engine::Image> mBackGroundImage;
    std::shared_ptr<engine::Image> mBushesImage;
    std::vector<std::shared_ptr<engine::Image>> mBushesBarImages;
    HUDPartsGroup mParts{"BackGroundHUD::OnShowingLevel - counter is under zero"};
};

} // namespace WEB
