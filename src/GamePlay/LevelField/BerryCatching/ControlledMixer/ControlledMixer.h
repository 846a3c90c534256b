/*
 * Declares the bonus mode's steerable catcher and the state its frame step works on. Callers give
 * it a target through touches or SetGlobalPos, report fallen pieces, and read the catch rectangle
 * that each running step refreshes. Show starts the motion, and Delete must end it. Positions are
 * kept in the root sprite's coordinates, except for points that come in from the stage.
 */
#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/LayerSpriteChild.h"
#include "TouchableRequests.h"
#include "engine/anim/Animatable.h"
#include "engine/events/EventDispatcher.h"
#include "engine/geom/Rectangle.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class DisplayObjectContainer;
class Image;
class TouchEvent;
}
class FrameStep;

// The catcher of the bonus mode: a glass mixer under the board that follows the finger
// or pointer, leans towards where it heads, bobs when a piece drops in and trembles
// while it works.
class ControlledMixer : public LayerSpriteChild, public IPlacementUpdater, public IDeleteable {
public:
    // Only the other two states make the mixer tremble. Nothing returns to this one: after
    // stopping, the state stays and its strength is simply 0.
    static constexpr int MIXER_STATE_NOTHING = 0;
    static constexpr int MIXER_STATE_START = 1;
    static constexpr int MIXER_STATE_STOPPING = 2;
    static constexpr double TUTORIALS_ARROW_DISTANCE = 20;

    ControlledMixer();

    void Show(std::function<void()> onComplete);
    // Starts the count towards the arrows' fade.
    void CatchingWasStarted() { mCatchingStarted = true; }
    void StartMixerOnSound();
    void StartMixerOffSound();
    // Impulses add up, so several pieces landing in one frame push deeper than one.
    void OnItemFallInMixer(double strength) { mDownImpulse += strength * 2; }
    // A live reference in the root's coordinates; its position changes as the mixer moves.
    const engine::Rectangle& GetCollisionRectangle() const { return mCatchRect; }
    // Lies behind the glass and in front of the inner berries. It does not follow the body, as it
    // is not one of the moving parts.
    const std::shared_ptr<engine::DisplayObjectContainer>& GetItemsSprite() const { return mItemsLayer; }
    void Hide(std::function<void()> onComplete);
    void EnableMovement() { mMovementEnabled = true; }
    // Blocks new pointer targets only; the mixer still glides to the last one.
    void DisableMovement() { mMovementEnabled = false; }
    void SetGlobalPos(double stageX);
    void SetArrowsSprite(const std::shared_ptr<engine::DisplayObjectContainer>& layer);
    // Counts the target's path: 100 to 200 and back to 110 sums to exactly 190, which is not yet
    // enough.
    bool MixerWasMoved() const { return mDistance > 190; }
    const std::shared_ptr<engine::DisplayObjectContainer>& GetSprite() const { return mRoot; }

    // A steering touch at a stage point; the stage's touch events come through here.
    void OnPointer(double stageX, double stageY);
    // Driven by mStep; returns at once during the slide-in.
    void advanceTime(double seconds);

    void OnResize() override;
    void OnNormalizeCoords() override;
    void Delete() override;

    double TargetX() const { return mTargetX; }
    double DownDrag() const { return mDownDrag; }
    double RestLineY() const { return mRestLine; }
    double BodyX() const;
    double BodyY() const;
    double BodyRotation() const;
    int VibrationState() const { return mVibrationState; }
    bool IsShown() const { return mShown; }

protected:
    std::shared_ptr<engine::DisplayObject> SpriteChildObject() const override;

private:
    void AddInnerBerries();
    void OnStageTouch(engine::TouchEvent& event);
    void StopListening();
    // Body, glass and inner berries: they move and turn together.
    std::array<std::shared_ptr<engine::DisplayObject>, 3> Parts() const;
    void SetPartsX(double x);
    void SetPartsY(double y);
    void SetPartsRotation(double radians);
    void PlaceArrow(const std::shared_ptr<engine::Image>& arrow, const double* x, const double* y);
    void UpdateCatchRect();
    void ComputeRestLine(bool withCellTerm);
    double StageToRootX(double stageX) const;

    std::shared_ptr<engine::DisplayObjectContainer> mRoot;
    std::shared_ptr<engine::Image> mBody;
    std::shared_ptr<engine::Image> mGlass;
    std::shared_ptr<engine::DisplayObjectContainer> mInnerBerries;
    // Made in the constructor, but given colours and a parent only at the first show.
    std::vector<std::shared_ptr<engine::Image>> mInnerBerryImages;
    std::shared_ptr<engine::DisplayObjectContainer> mItemsLayer;
    std::shared_ptr<engine::Image> mLeftArrow;
    std::shared_ptr<engine::Image> mRightArrow;
    // Null until SetArrowsSprite; that tells PlaceArrow which coordinates to write.
    std::shared_ptr<engine::DisplayObjectContainer> mArrowsLayer;
    // Holds a bare `this`, so Delete has to stop it and take it off the clock.
    std::shared_ptr<FrameStep> mStep;
    // Weak, so the mixer does not keep the stage alive.
    std::weak_ptr<engine::DisplayObjectContainer> mListenedStage;
    // Meaningful only while mListening is true.
    engine::EventDispatcher::ListenerId mTouchListener{};
    bool mListening = false;
    double mArrowRestPivot = 0;
    double mTargetX = 0, mLastTargetX = 0, mDistance = 0;
    double mRestLine = 0;
    // The bob's offset below the rest line, and the push that feeds it.
    double mDownDrag = 0, mDownImpulse = 0;
    double mEasedRotation = 0;
    int mVibrationState = MIXER_STATE_NOTHING;
    double mVibrationTime = 0, mTime = 0, mCatchingTime = 0;
    bool mCatchingStarted = false, mArrowsFading = false;
    double mHalfWidth = 0;
    // mShown stays true after the first Show; mIsActive is true only during a slide.
    bool mShown = false, mMovementEnabled = true, mIsActive = false;
    std::function<void()> mOnComplete;
    engine::Rectangle mCatchRect;
    TouchableRequests::RequesterId mRequesterId = TouchableRequests::NewRequesterId();
};
