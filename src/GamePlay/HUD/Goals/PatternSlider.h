/*
 * Declares one display part that serves both layouts, with mMobile stored at construction. The
 * phone fields are images around one berries sprite; the side panel has two sprites with their own
 * cell images, one for the pattern coming in and one for the pattern leaving. A caller gets the
 * object from Create, attaches and places it through the parent and position methods, then passes
 * each further pattern, or the final step, with a callback. Time reaches it through advanceTime,
 * so it has to be driven by a clock or by its owner.
 */
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/ISpriteChild.h"
#include "engine/anim/Animatable.h"

namespace engine {
class DisplayObjectContainer;
class Image;
class Texture;
}
class CircleDrawer;

// The picture of the pattern to make now. The phone fades from one picture to the next;
// the side panel slides the next one in through a 30 × 32 window. After the last pattern
// it shows the goal as done, with the ring of stars.
class PatternSlider : public IDeleteable, public IPlacementUpdater, public ISpriteChild, public engine::Animatable,
                      public std::enable_shared_from_this<PatternSlider> {
public:
    // Sizes the three image arrays below; a pattern with a sixth cell would have no image to show
    // it.
    static constexpr int MAX_BERRIES = 5;
    static constexpr double VIEWPORT_WIDTH = 30;
    static constexpr double VIEWPORT_HEIGHT = 32;
    static constexpr double DONE_CHECK_IMAGE_NORMAL_SCALE = 0.8;
    static constexpr double WEB_SLIDE_TIME = 0.4;

    // The first pattern shows at once; a type of -1 starts in the done state.
    static std::shared_ptr<PatternSlider> Create(bool mobile, int type, int colour);
    // Public so that std::make_shared can reach it. Until a shared_ptr owns the object,
    // shared_from_this() throws and weak_from_this() is empty, so work that needs either cannot
    // run in here.
    PatternSlider(bool mobile, int type, int colour);

    void SlideToNewPattern(int type, int colour, std::function<void()> onComplete);
    void FinalSlide(std::function<void()> onComplete);
    void OnResize() override;
    void OnNormalizeCoords() override;
    void X(double value);
    double X() const;
    void Y(double value);
    double Y() const;
    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent) override;
    void AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index) override;
    void RemoveFromParent() override;
    std::shared_ptr<engine::DisplayObjectContainer> GetParent() const override;
    void advanceTime(double seconds) override;
    void Delete() override;

    bool IsActive() const { return mActive; }
    int CurrentType() const { return mCurrentType; }
    int CurrentColour() const { return mCurrentColour; }
    int BerriesCount() const { return mBerriesCount; }
    // These getters return references to the members themselves. Copy the shared_ptr to keep a
    // sprite beyond the slider's life or past a change of the member.
    const std::shared_ptr<engine::DisplayObjectContainer>& Root() const { return mSprite; }
    const std::shared_ptr<engine::DisplayObjectContainer>& BerriesSprite() const { return mBerriesSprite; }
    const std::shared_ptr<engine::DisplayObjectContainer>& ShownPatternSprite() const { return mNewPatternSprite; }
    const std::shared_ptr<engine::DisplayObjectContainer>& LeavingPatternSprite() const { return mAchievedPatternSprite; }
    // The web cells of a pattern, in pitch units from the top-left cell.
    static const std::vector<std::pair<int, int>>& WebCells(int type);

private:
    std::shared_ptr<engine::Texture> ColourTexture(int colour) const;
    void SetNewPattern(int type, int colour);
    void ShowDonePicture();
    void PatternLayout();
    void DoneLayout();
    void Fade(std::function<void()> atMiddle, std::function<void()> atEnd);
    void StartRing(const std::shared_ptr<engine::DisplayObjectContainer>& parent, double x, double y, std::function<void()> onEnd);
    void FillNewPatternSprite(int type, int colour);
    void StartWebSlide();
    void FinishIfDone();
    void Complete();

    bool mMobile;
    std::shared_ptr<engine::DisplayObjectContainer> mSprite;
    // phone
    std::shared_ptr<engine::DisplayObjectContainer> mBerriesSprite;
    std::shared_ptr<engine::Image> mBerriesBg;
    std::shared_ptr<engine::Image> mGPattern;
    std::shared_ptr<engine::Image> mTPattern;
    std::shared_ptr<engine::Image> mDonePicture;
    std::shared_ptr<engine::Image> mDoneBg;
    std::array<std::shared_ptr<engine::Image>, MAX_BERRIES> mBerries;
    // side panel
    std::shared_ptr<engine::DisplayObjectContainer> mNewPatternSprite;
    std::shared_ptr<engine::DisplayObjectContainer> mAchievedPatternSprite;
    std::array<std::shared_ptr<engine::Image>, MAX_BERRIES> mNewCells;
    std::array<std::shared_ptr<engine::Image>, MAX_BERRIES> mAchievedCells;
    std::shared_ptr<engine::Image> mCheck;
    // Progress of the side panel's slide is kept as state between advanceTime calls, not in a
    // local.
    double mSlideElapsed = 0;
    // The three flags start out true, so a slider that has not slid yet has no part outstanding.
    bool mSlideDone = true;
    bool mRingDone = true;
    bool mCheckPulseDone = true;

    std::shared_ptr<CircleDrawer> mCircleDrawer;
    // Matches the type of -1 that Create takes for the done state, so no real pattern is current
    // before one is set.
    int mCurrentType = -1;
    int mCurrentColour = -1;
    int mBerriesCount = 0;
    bool mFinal = false;
    bool mActive = false;
    // There is one slot for a completion callback, so it can hold the callback of one slide at a
    // time.
    std::function<void()> mOnComplete;
};
