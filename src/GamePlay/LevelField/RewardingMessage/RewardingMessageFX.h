/*
 * Declares the picture effect that RewardingMessageController owns and starts. mIsActive guards
 * the run, mState selects the step's action, and the start and end values are what advanceTime
 * moves between.
 */
#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/LayerSpriteChild.h"

#include <array>
#include <functional>
#include <memory>

namespace engine {
class Image;
}
class FrameStep;

// One praise picture: it grows in above the board, stays a second and flies off.
class RewardingMessageFX : public IPlacementUpdater, public LayerSpriteChild, public IDeleteable {
public:
    // The state before the first Show. It does not return after a show, so use IsActive() to tell
    // whether one is running.
    static constexpr int NO_ACTION = 0;
    static constexpr int APPEARING = 1;
    static constexpr int STAYING = 3;
    static constexpr int DISAPPEARING_TEXT = 5;

    RewardingMessageFX();

    void Show(std::function<void()> onComplete, int level);
    bool IsActive() const { return mIsActive; }
    int State() const { return mState; }
    // The last picture shown, kept after its show ends; null before the first Show and after
    // Delete.
    const std::shared_ptr<engine::Image>& ShownImage() const { return mImage; }
    // Called by mStep on the clock's steps, in seconds.
    void advanceTime(double seconds);

    void OnResize() override;
    void OnNormalizeCoords() override;
    void Delete() override;


protected:
    std::shared_ptr<engine::DisplayObject> SpriteChildObject() const override { return mLayer; }

private:
    void ComputePoints();
    void End();

    std::shared_ptr<engine::DisplayObjectContainer> mLayer;
    std::array<std::shared_ptr<engine::Image>, 5> mImages;
    // Points at one entry of mImages, which holds all five.
    std::shared_ptr<engine::Image> mImage;
    std::shared_ptr<FrameStep> mStep;
    std::function<void()> mOnComplete;
    int mState = NO_ACTION;
    int mLevel = 0;
    // Seconds spent in the current state, not in the whole show.
    double mTime = 0;
    double mStartX = 0, mStartY = 0, mDestX = 0, mDestY = 0;
    double mStartScale = 0.3, mDestScale = 1;
    bool mIsActive = false;
};
