#pragma once

#include "Common/Interfaces/HUD/IScoreBarHUD.h"
#include "GamePlay/HUD/HUDSpriteChild.h"
#include "GamePlay/HUD/ScoreBar/ScoreBarCore.h"
#include "engine/anim/Animatable.h"

#include <functional>
#include <memory>

namespace engine {
class TextField;
}
class RasterDigitText;

namespace WEB {

// The web score bar in the side panel: title, digits that pop on a change, an upright
// bar and three star marks. In developer builds run as a test, six taps on the first
// star win the level.
class ScoreBarHUD : public HUDSpriteChild<IScoreBarHUD>,
                    public ScoreBarCore,
                    public engine::Animatable,
                    public std::enable_shared_from_this<ScoreBarHUD> {
public:
    static constexpr int FORCE_WIN_TAPS = 6;

    static std::shared_ptr<ScoreBarHUD> Create();

    void UpdateHUD() override;
    void OnResize() override;
    void OnNormalizeCoords() override;
    void PrepareForLevelShowing() override;
    void OnShowingLevel(std::function<void()> onComplete) override;
    void advanceTime(double seconds) override;
    void Delete() override;

    // Whether this build lets the first star force a win.
    static bool ForcedWinAllowed();

    const std::shared_ptr<RasterDigitText>& Digits() const { return mDigits; }
    const std::shared_ptr<engine::TextField>& Title() const { return mTitle; }
    double ScoreTextScaleTime() const { return mScoreTextScaleTime; }
    int FirstStarTouchesCount() const { return mFirstStarTouchesCount; }

    struct Key {};
    explicit ScoreBarHUD(Key);

protected:
    void ShowLit(int n) override;
    std::array<double, 2> BurstOffset(int n) const override;

private:
    void UpdateLayout();
    void ListenToFirstStar();
    void OnFirstStarTouched();

    std::shared_ptr<engine::Image> mBackground;
    std::shared_ptr<RasterDigitText> mDigits;
    std::shared_ptr<engine::TextField> mTitle;
    int mLastScore = 0;
    double mScoreTextScaleTime = 0;
    int mFirstStarTouchesCount = 0;
    std::uint64_t mFirstStarListener = 0;
};

} // namespace WEB
