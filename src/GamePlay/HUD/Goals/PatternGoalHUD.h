/*
 * Declares the display for the collect-patterns goal: callers ask it which shape is needed, hand
 * that shape over with TakeShape and hear back through onComplete. Everything between those two
 * calls is animation state held in the private fields.
 */
#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/HUD/IPatternsGoalHUD.h"
#include "GamePlay/HUD/Goals/GoalsShared.h"

namespace engine {
class Image;
}
class CollectPatternsGoal;
class PatternSlider;
class PatternsDefaultScoreConstants;
class RasterDigitText;
class ShapeCornersMaker;
class ShapeCornersMakerMover;
class ShapeTwinkler;

// The pattern to make now and how many are left. A taken shape is framed on the board,
// photographed, twinkles, and its frame flies here before its score counts.
class PatternGoalHUD : public GoalPart<IPatternsGoalHUD>, public std::enable_shared_from_this<PatternGoalHUD> {
public:
    static std::shared_ptr<PatternGoalHUD> Create(bool mobile);
    explicit PatternGoalHUD(bool mobile);

    int PatternTypeNeededNow() const override;
    bool NeedShapeNow(ShapeData& shape) const override;
    void TakeShape(ShapeData& shape, std::function<void()> onComplete) override;
    void CallWhenBecomeIdle(std::function<void()> onComplete);

    void UpdateHUD() override;
    void OnResize() override;
    void OnNormalizeCoords() override;
    void PrepareForLevelShowing() override {}
    void OnShowingLevel(std::function<void()> onComplete) override;
    void Delete() override;

    // What a taken shape of that recognised type scores.
    static int ScoreOf(int shapeType, const PatternsDefaultScoreConstants& scores);
    // Tests the stored callback, so a take counts as running while the caller's onComplete is
    // still held.
    bool IsTaking() const { return static_cast<bool>(mOnSliderComplete); }
    bool GoalIsDone() const { return mGoalIsDone; }
    const std::shared_ptr<RasterDigitText>& Counter() const { return mCounter; }
    const std::shared_ptr<PatternSlider>& Slider() const { return mPatternSlider; }
    const std::shared_ptr<engine::Image>& Background() const { return mBackground; }
    const std::shared_ptr<ShapeCornersMaker>& CornersMaker() const { return mShapeCornersMaker; }
    // Null on the web, where the slider has its own check.
    const std::shared_ptr<engine::Image>& DoneCheck() const { return mDoneCheck; }

private:
    void Build();
    void OnCornersDeflated();
    void OnTwinkled();
    void OnFrameLanded();
    void DoneStep();
    void EndTake();
    void ShowCount();

    bool mMobile;
    // The level's own goal; it decides what is needed now.
    std::shared_ptr<CollectPatternsGoal> mGoalDescriptionRef;
    // A private clone behind the digits and mGoalIsDone; on mobile it lags until the frame lands.
    std::shared_ptr<CollectPatternsGoal> mLocalGoalDescription;
    std::shared_ptr<PatternSlider> mPatternSlider;
    std::shared_ptr<ShapeCornersMaker> mShapeCornersMaker;
    std::shared_ptr<ShapeCornersMakerMover> mShapeCornersMakerMover;
    std::shared_ptr<ShapeTwinkler> mShapeTwinkler;
    // Not owned: points at the caller's shape from TakeShape to EndTake.
    ShapeData* mCurrentShapeDataRef = nullptr;
    // Answers the caller of TakeShape when the take ends.
    std::function<void()> mOnSliderComplete;
    // Holds one waiter from CallWhenBecomeIdle; a later one replaces it.
    std::function<void()> mOnComplete;
    bool mGoalIsDone = false;
    std::shared_ptr<engine::Image> mBackground;
    std::shared_ptr<RasterDigitText> mCounter;
    std::shared_ptr<engine::Image> mDoneCheck;
};
