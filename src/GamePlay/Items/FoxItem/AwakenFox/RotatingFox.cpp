/*
 * Plays the snatch animation and turns its moments into three one-shot callbacks. Start stores the
 * callbacks and restarts the figure group, advanceTime drives it, the track hook fires the first
 * callback, and OnSnatchEnded fires the other two. A new Start is accepted only after the running
 * one has ended.
 */
#include "GamePlay/Items/FoxItem/AwakenFox/RotatingFox.h"

#include <utility>
#include <vector>

#include "Common/AnimationUtils/SingleAnimationData.h"
#include "Common/Units/Direction.h"
#include "Common/Utils/UtilFunctions.h"
#include "engine/display/DisplayObjectContainer.h"

using FoxFigure::Part;

namespace {

// Empties the slot before calling, so a stored callback runs at most once and may itself put a new
// callback into the same slot. An empty slot is a no-op.
void TakeAndCall(std::function<void()>& slot)
{
    auto call = std::move(slot);
    slot = nullptr;
    if (call)
        call();
}

}  // namespace

RotatingFox::RotatingFox() : mSprite(std::make_shared<engine::DisplayObjectContainer>())
{
    mSprite->setTouchable(false);
    const std::vector<Part> tracks = {Part::Body,      Part::LeftBrow,  Part::LeftEar,      Part::LeftEye,   Part::LeftEyeShine,
                                      Part::LeftHand,  Part::LeftIris,  Part::RightBrow,    Part::RightEar,  Part::RightEye,
                                      Part::RightEyeShine, Part::RightHand, Part::RightIris, Part::SnatchHand, Part::SnatchHand2,
                                      Part::SnatchTrail};
    // Holds the same sixteen parts as tracks in another order; mParts makes each image once, so
    // both lists point to the same objects.
    const std::vector<Part> drawing = {Part::RightHand,    Part::LeftHand,      Part::SnatchHand2, Part::SnatchTrail, Part::SnatchHand,
                                       Part::LeftEye,      Part::LeftIris,      Part::RightEye,    Part::RightIris,   Part::Body,
                                       Part::LeftEyeShine, Part::RightEyeShine, Part::LeftEar,     Part::RightEar,    Part::LeftBrow,
                                       Part::RightBrow};
    mFoxSnatchAnimation = std::make_shared<PartFigureGroup>("FoxSnatch", mSprite, mParts.List(drawing), mParts.List(tracks),
                                                            FoxFigure::Canvas(), [this] { OnSnatchEnded(); });
    // The trail's track can report more than once in a run; the emptied slot lets only the first
    // report through.
    mFoxSnatchAnimation->SetTrackHook([this](SingleAnimation& track, const AnimationFrameData*) {
        if (mOnNeedToStartRotationCallBack && track.GetSingleAnimationData()->Name() == TRIGGER_TRACK)
            TakeAndCall(mOnNeedToStartRotationCallBack);
    });
}

void RotatingFox::Start(int direction, std::function<void()> onNeedToStartRotation, std::function<void()> onFoxDone,
                        std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("RotatingFox::Start - called when is active");
    mIsActive = true;
    mOnNeedToStartRotationCallBack = std::move(onNeedToStartRotation);
    mOnNeedToShowCloudsCallBack = std::move(onFoxDone);
    mOnComplete = std::move(onComplete);
    mSprite->setScaleX(direction == Direction::RIGHT ? -1.0f : 1.0f);
    mIsInFoxSnatchAnimation = true;
    mFoxSnatchAnimation->Restart();
}

bool RotatingFox::IsMirrored() const
{
    return mSprite->scaleX() < 0;
}

void RotatingFox::OnSnatchEnded()
{
    mIsInFoxSnatchAnimation = false;
    // mIsActive is still true here, so this callback must not call Start, which would end in the
    // fatal error; the final one may, because the flag is cleared before it.
    TakeAndCall(mOnNeedToShowCloudsCallBack);
    mIsActive = false;
    TakeAndCall(mOnComplete);
}

void RotatingFox::advanceTime(double seconds)
{
    if (mIsActive && mIsInFoxSnatchAnimation && mFoxSnatchAnimation)
        mFoxSnatchAnimation->Advance(seconds);
}

void RotatingFox::Delete()
{
    if (mFoxSnatchAnimation)
        mFoxSnatchAnimation->Delete();
    mFoxSnatchAnimation.reset();
    // Pending callbacks are dropped, not called.
    mOnNeedToStartRotationCallBack = nullptr;
    mOnNeedToShowCloudsCallBack = nullptr;
    mOnComplete = nullptr;
    mParts.Dispose();
    if (mSprite) {
        mSprite->removeFromParent();
        mSprite->dispose();
    }
}
