/*
 * Declares a lesson that starts with OnBerryCatchingModeEnter and then drives itself through
 * private steps until it calls the completion. Delete ends it early without that call.
 */
#pragma once

#include <memory>

#include "GamePlay/Tutorials/TutorialBase.h"
#include "TouchableRequests.h"

namespace engine {
class DelayedCall;
class Image;
class TextField;
}
class FullScreenMask;
class SparklesController;

// The bonus mode's lesson: a circle of light over the mixer, a word from the doctor, and
// after 4.1 s the catching starts.
class BerryCatchingModeTutorial : public TutorialBase {
public:
    // Used for both the hole in the mask and the ring of sparkles, which keeps the two aligned.
    static constexpr double CIRCLE_MASK_RADIUS = 70;

    BerryCatchingModeTutorial();
    ~BerryCatchingModeTutorial() override;
    // The pending callbacks hold a raw this, and a copy would share the same pictures, so copying
    // is ruled out.
    BerryCatchingModeTutorial(const BerryCatchingModeTutorial&) = delete;
    BerryCatchingModeTutorial& operator=(const BerryCatchingModeTutorial&) = delete;

    void OnBerryCatchingModeEnter(Callback onComplete = nullptr) override;
    void OnResize() override;
    void OnNormalizeCoords() override;
    void Delete() override;

    // True from the start of the lesson until Finish or Delete; the mask may still be fading out
    // after that.
    bool IsActive() const { return mIsActive; }
    // The circle's centre on the stage for the current orientation.
    static void CircleCentre(double& x, double& y);
    // Null once the mask has faded out and been deleted.
    const std::shared_ptr<FullScreenMask>& Mask() const { return mMask; }
    const std::shared_ptr<SparklesController>& Sparkles() const { return mSparkles; }
    const std::shared_ptr<engine::Image>& Character() const { return mCharacter; }
    const std::shared_ptr<engine::TextField>& Message() const { return mMessage; }

private:
    void ShowMessage();
    void Hide();
    void Finish();
    void PlacePictures();
    void StrewSparkles();
    void DeleteMask();

    std::shared_ptr<FullScreenMask> mMask;
    std::shared_ptr<engine::Image> mCharacter;
    std::shared_ptr<engine::TextField> mMessage;
    std::shared_ptr<SparklesController> mSparkles;
    // Kept so that the destructor and Delete can cancel the wait before Hide.
    std::shared_ptr<engine::DelayedCall> mHideCall;
    bool mIsActive = false;
    bool mBusy = false;
    Callback mOnComplete;
    // The active and idle reports must carry the same id to cancel out.
    TouchableRequests::RequesterId mRequesterId = TouchableRequests::NewRequesterId();
};
