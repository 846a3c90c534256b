/*
 * Declares a frame built from four corner images in one container, with timed fades that report
 * their end through a completion. The container, the images and the frame step are held by shared
 * pointers, so forward declarations of their types are enough here. The lesson code places the
 * frame, fades it and asks whether it is busy before starting another fade.
 */
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/IPositionable.h"
#include "Common/Interfaces/LayerSpriteChild.h"

namespace engine {
class DisplayObjectContainer;
class Image;
}
class FrameStep;

// The pulsing frame round the two cells of a taught vertical swap; its position is the
// frame's top-left corner.
class Corners : public LayerSpriteChild, public IDeleteable, public IPlacementUpdater, public IPositionable {
public:
    Corners();
    ~Corners() override;
    // A copy would share the container, images and step through the shared pointers, so two
    // objects would move and fade the same picture.
    Corners(const Corners&) = delete;
    Corners& operator=(const Corners&) = delete;

    void FadeIn(double seconds, std::function<void()> onComplete);
    void FadeOut(double seconds, std::function<void()> onComplete);
    void advanceTime(double seconds);

    void X(double value) override;
    void Y(double value) override;
    double X() const override;
    double Y() const override;

    // Nothing to do here: the lesson places the frame again itself, as
    // ResourceGoalsTutorial::OnResize does through PlaceCorners just before this call.
    void OnResize() override {}
    void OnNormalizeCoords() override;
    void Delete() override;

    // ResourceGoalsTutorial tests this before FadeOut; when the moves run out, a frame that is
    // still busy is deleted instead of faded.
    bool IsActive() const { return mIsActive; }
    const std::shared_ptr<engine::DisplayObjectContainer>& Container() const { return mContainer; }
    // Top-left, top-right, bottom-left, bottom-right.
    const std::array<std::shared_ptr<engine::Image>, 4>& CornerImages() const { return mImages; }

protected:
    std::shared_ptr<engine::DisplayObject> SpriteChildObject() const override;

private:
    void JoinClock();
    void LeaveClock();
    void EndFade(bool fadedOut);

    std::shared_ptr<engine::DisplayObjectContainer> mContainer;
    std::array<std::shared_ptr<engine::Image>, 4> mImages;
    std::shared_ptr<FrameStep> mStep;
    double mTime = 0;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
};
