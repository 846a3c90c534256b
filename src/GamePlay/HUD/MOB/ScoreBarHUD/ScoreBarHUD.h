/*
 * Declares the phone's score bar as a sprite-based HUD part joined with ScoreBarCore, which it
 * shares its fill, stars and bursts with. The core reaches the phone's own look through the two
 * protected overrides, while the background, cap, counter and digits belong to this class. The
 * three stored sizes are measured once in the constructor and reused whenever images change size.
 */
#pragma once

#include "Common/Interfaces/HUD/IScoreBarHUD.h"
#include "GamePlay/HUD/HUDSpriteChild.h"
#include "GamePlay/HUD/ScoreBar/ScoreBarCore.h"

#include <functional>
#include <memory>

class RasterDigitText;

namespace MOB {

// The phone's score bar: upright at the bottom-left corner in landscape, along the top
// edge in portrait, with the score in digits on its counter.
class ScoreBarHUD : public HUDSpriteChild<IScoreBarHUD>, public ScoreBarCore {
public:
    static constexpr double ON_LEVEL_START_SHOW_TIME = 0.7;

    ScoreBarHUD();

    void UpdateHUD() override;
    void OnResize() override;
    void OnNormalizeCoords() override;
    void PrepareForLevelShowing() override;
    void OnShowingLevel(std::function<void()> onComplete) override;
    void Delete() override;

    const std::shared_ptr<RasterDigitText>& Digits() const { return mDigits; }
    const std::shared_ptr<engine::Image>& Background() const { return mBackground; }
    const std::shared_ptr<engine::Image>& Cap() const { return mCap; }
    const std::shared_ptr<engine::Image>& CounterBackground() const { return mCounterBackground; }

protected:
    void ShowLit(int n) override;
    // No star's burst is shifted on the phone, whichever index is asked for.
    std::array<double, 2> BurstOffset(int) const override { return {0, 0}; }

private:
    void UpdateLayout();
    void UpdateProgressStarsLayout();
    void SetStarTexture(int n, const std::shared_ptr<engine::Texture>& texture);
    double StarsX() const;

    std::shared_ptr<engine::Image> mCounterBackground;
    std::shared_ptr<engine::Image> mBackground;
    std::shared_ptr<engine::Image> mCap;
    std::shared_ptr<RasterDigitText> mDigits;
    // The cap's natural height; UpdateHUD draws it lower while the fill is shorter than this.
    double mProgressCapHeight = 0;
    // Half the size of the first star, applied to all stars through SetNormalizedPivot after each
    // change of size.
    double mStarPivotX = 0;
    double mStarPivotY = 0;
};

} // namespace MOB
