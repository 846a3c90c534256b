/*
 * Plays the mole's snatch in one of four directions and signals two moments of it. Four part
 * figures, one for each direction, work on the same sprite and set of parts; Start stops them all
 * and runs the chosen one. A hook on the tracks fires the grab callback once the body's track
 * passes GRAB_TIME, and the run's end hides the mole and fires the completion. A Start during a
 * run is fatal.
 */
#include "GamePlay/Items/MoleItem/AwakenMole/StealerMole.h"

#include <utility>

#include "Common/AnimationUtils/AnimationFrameData.h"
#include "Common/Units/Direction.h"
#include "Common/Utils/UtilFunctions.h"
#include "Common/AnimationUtils/PartFigure.h"

using P = MoleParts;

StealerMole::StealerMole()
    : mParts({P::BODY, P::LEFT_HAND, P::RIGHT_HAND, P::NOSE, P::TEETH, P::RIGHT_EYE_SHINE, P::LEFT_EYE_SHINE, P::RIGHT_IRIS,
              P::LEFT_IRIS, P::RIGHT_EYE, P::LEFT_EYE, P::LEFT_EYE_TOP_COVER, P::LEFT_EYE_BOTTOM_COVER, P::RIGHT_EYE_TOP_COVER,
              P::RIGHT_EYE_BOTTOM_COVER})
{
    mSprite->setTouchable(false);
    mSprite->setVisible(false);
    const auto make = [this](const char* group) {
        auto figure = std::make_unique<PartFigure>(
            mSprite, group,
            mParts.Pick({P::BODY, P::LEFT_EYE, P::LEFT_EYE_BOTTOM_COVER, P::LEFT_EYE_TOP_COVER, P::LEFT_EYE_SHINE, P::LEFT_HAND,
                         P::LEFT_IRIS, P::NOSE, P::RIGHT_EYE, P::RIGHT_EYE_BOTTOM_COVER, P::RIGHT_EYE_TOP_COVER,
                         P::RIGHT_EYE_SHINE, P::RIGHT_HAND, P::RIGHT_IRIS, P::TEETH}),
            mParts.Pick({P::LEFT_EYE, P::LEFT_IRIS, P::RIGHT_EYE, P::RIGHT_IRIS, P::BODY, P::LEFT_EYE_SHINE, P::RIGHT_EYE_SHINE,
                         P::LEFT_EYE_BOTTOM_COVER, P::LEFT_EYE_TOP_COVER, P::RIGHT_EYE_BOTTOM_COVER, P::RIGHT_EYE_TOP_COVER,
                         P::TEETH, P::NOSE, P::RIGHT_HAND, P::LEFT_HAND}),
            P::Placement());
        // The tracks of all four groups report to the same hook, which picks out the body's track
        // itself.
        figure->SetTrackHook([this](SingleAnimation& track, const AnimationFrameData* frame) { OnTrack(track, frame); });
        return figure;
    };
    mSnatchTopAnimation = make("MoleSnatchUp");
    mSnatchDownAnimation = make("MoleSnatchDown");
    mSnatchLeftAnimation = make("MoleSnatchLeft");
    mSnatchRightAnimation = make("MoleSnatchRight");
}

PartFigure& StealerMole::GroupOf(int direction)
{
    switch (direction) {
    case Direction::UP: return *mSnatchTopAnimation;
    case Direction::DOWN: return *mSnatchDownAnimation;
    case Direction::LEFT: return *mSnatchLeftAnimation;
    // Takes RIGHT and any value not named above.
    default: return *mSnatchRightAnimation;
    }
}

void StealerMole::Start(int direction, std::function<void()> onGrab, std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("StealerMole::Start - called when is active");
    mIsActive = true;
    mOnNeedToShowCloudsCallBack = std::move(onGrab);
    mOnComplete = std::move(onComplete);
    mSprite->setVisible(true);
    // The figures share their parts, so an older run must not go on posing them.
    for (auto* group : {mSnatchTopAnimation.get(), mSnatchDownAnimation.get(), mSnatchLeftAnimation.get(), mSnatchRightAnimation.get()})
        group->Stop();
    // Set before Run, because the end callback clears it and a later assignment could bring it
    // back.
    mCurrentAnimationRef = &GroupOf(direction);
    mCurrentAnimationRef->Run(true, [this]() {
        mSprite->setVisible(false);
        mCurrentAnimationRef = nullptr;
        // Cleared before the callback, so the caller may start another snatch from it.
        mIsActive = false;
        if (auto done = std::exchange(mOnComplete, nullptr))
            done();
    });
}

void StealerMole::OnTrack(SingleAnimation& track, const AnimationFrameData* frame)
{
    // An empty callback means that the grab was already reported in this snatch.
    if (!mOnNeedToShowCloudsCallBack || track.GetSingleAnimationData()->Name() != "body")
        return;
    // A frame exactly at GRAB_TIME still waits. A null frame marks the track's end and goes
    // through, so a body track with no later key still grabs.
    if (frame && frame->time <= GRAB_TIME)
        return;
    // Fires once per snatch, at the latest when the body's track ends.
    std::exchange(mOnNeedToShowCloudsCallBack, nullptr)();
}

void StealerMole::advanceTime(double seconds)
{
    if (mIsActive && mCurrentAnimationRef)
        mCurrentAnimationRef->advanceTime(seconds);
}

void StealerMole::Delete()
{
    for (auto* group : {mSnatchTopAnimation.get(), mSnatchDownAnimation.get(), mSnatchLeftAnimation.get(), mSnatchRightAnimation.get()})
        if (group)
            group->Delete();
    mCurrentAnimationRef = nullptr;
    mOnNeedToShowCloudsCallBack = nullptr;
    mOnComplete = nullptr;
    // The parts go after the figures that pose them.
    mParts.Dispose();
    DisposeSprite();
}
