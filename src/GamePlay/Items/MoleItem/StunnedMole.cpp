/*
 * Plays the stun as a chain of three figures that share one set of images. The state goes from
 * introduction to loop to ending and back to none, and each figure's end callback picks what comes
 * next. A stop request during the loop only changes the state; the loop acts on it when its
 * current pass is over. The callback given with the request is called after the end part.
 */
#include "GamePlay/Items/MoleItem/StunnedMole.h"

#include <utility>

#include "Common/AnimationUtils/PartFigure.h"

using P = MoleParts;

StunnedMole::StunnedMole()
    : mParts({P::BODY, P::LEFT_HAND, P::RIGHT_HAND, P::NOSE, P::TEETH, P::RIGHT_EYE_SHINE, P::LEFT_EYE_SHINE, P::RIGHT_IRIS,
              P::LEFT_IRIS, P::RIGHT_EYE, P::LEFT_EYE, P::LEFT_EYE_TOP_COVER, P::LEFT_EYE_BOTTOM_COVER, P::RIGHT_EYE_TOP_COVER,
              P::RIGHT_EYE_BOTTOM_COVER, P::STAR_1, P::STAR_2, P::STAR_3, P::STAR_1_TRAIL, P::STAR_2_TRAIL, P::STAR_3_TRAIL})
{
    mSprite->setTouchable(false);
    // Begin and end use the same parts and layers. A fresh list is made for each figure, but the
    // images in it are the same objects.
    const auto beginPieces = [this]() {
        return mParts.Pick({P::BODY, P::LEFT_EYE, P::LEFT_EYE_BOTTOM_COVER, P::LEFT_EYE_TOP_COVER, P::LEFT_EYE_SHINE, P::LEFT_HAND,
                            P::LEFT_IRIS, P::NOSE, P::RIGHT_EYE, P::RIGHT_EYE_BOTTOM_COVER, P::RIGHT_EYE_TOP_COVER,
                            P::RIGHT_EYE_SHINE, P::RIGHT_HAND, P::RIGHT_IRIS, P::STAR_1, P::STAR_2, P::STAR_3, P::TEETH});
    };
    // Stars 2 and 3 pass behind the head, star 1 in front of it.
    const auto beginLayers = [this]() {
        return mParts.Pick({P::STAR_3, P::STAR_2, P::LEFT_EYE, P::LEFT_IRIS, P::RIGHT_EYE, P::RIGHT_IRIS, P::BODY, P::LEFT_EYE_SHINE,
                            P::RIGHT_EYE_SHINE, P::LEFT_EYE_BOTTOM_COVER, P::LEFT_EYE_TOP_COVER, P::RIGHT_EYE_BOTTOM_COVER,
                            P::RIGHT_EYE_TOP_COVER, P::TEETH, P::NOSE, P::RIGHT_HAND, P::LEFT_HAND, P::STAR_1});
    };
    mStunBeginAnimation = std::make_unique<PartFigure>(mSprite, "MoleStunedBegin", beginPieces(), beginLayers(), P::Placement());
    mStunEndAnimation = std::make_unique<PartFigure>(mSprite, "MoleStunedEnd", beginPieces(), beginLayers(), P::Placement());
    // The loop has star trails and no eye covers. Each trail lies behind its own star.
    mStunLoopAnimation = std::make_unique<PartFigure>(
        mSprite, "MoleStunedLoop",
        mParts.Pick({P::BODY, P::LEFT_EYE, P::LEFT_EYE_SHINE, P::LEFT_HAND, P::LEFT_IRIS, P::NOSE, P::RIGHT_EYE, P::RIGHT_EYE_SHINE,
                     P::RIGHT_HAND, P::RIGHT_IRIS, P::STAR_1, P::STAR_1_TRAIL, P::STAR_2, P::STAR_2_TRAIL, P::STAR_3,
                     P::STAR_3_TRAIL, P::TEETH}),
        mParts.Pick({P::STAR_3_TRAIL, P::STAR_3, P::STAR_2_TRAIL, P::STAR_2, P::LEFT_EYE, P::LEFT_IRIS, P::RIGHT_EYE, P::RIGHT_IRIS,
                     P::BODY, P::LEFT_EYE_SHINE, P::RIGHT_EYE_SHINE, P::STAR_1_TRAIL, P::TEETH, P::NOSE, P::RIGHT_HAND,
                     P::LEFT_HAND, P::STAR_1}),
        P::Placement());
}

void StunnedMole::StopAll()
{
    mStunBeginAnimation->Stop();
    mStunLoopAnimation->Stop();
    mStunEndAnimation->Stop();
}

void StunnedMole::StartStunAnimation()
{
    // A second start during the introduction or the loop changes nothing. During the ending it
    // goes on, cuts the end part off and begins anew.
    if (mCurrentState == STATE_INTRODUCTION || mCurrentState == STATE_LOOP)
        return;
    StopAll();
    mCurrentState = STATE_INTRODUCTION;
    StartPart(*mStunBeginAnimation);
}

void StunnedMole::StartPart(PartFigure& part)
{
    // The follow-up is chosen by which figure is passed, so any reference other than the begin or
    // loop figure is treated as the end part.
    void (StunnedMole::*next)() = &part == mStunBeginAnimation.get() ? &StunnedMole::OnBeginEnded
                                : &part == mStunLoopAnimation.get()  ? &StunnedMole::OnLoopEnded
                                                                     : &StunnedMole::OnEndEnded;
    part.Run(true, [this, next]() { (this->*next)(); });
}

void StunnedMole::OnBeginEnded()
{
    mCurrentState = STATE_LOOP;
    StartPart(*mStunLoopAnimation);
}

void StunnedMole::OnLoopEnded()
{
    // This is where a stop request takes effect: without one the same loop is started again.
    StartPart(mCurrentState == STATE_ENDING ? *mStunEndAnimation : *mStunLoopAnimation);
}

void StunnedMole::OnEndEnded()
{
    // State and stored callback are cleared before the call, so the callback can start a new stun
    // without having its changes overwritten.
    mCurrentState = NO_STATE;
    if (auto ended = std::exchange(mOnStunComplete, nullptr))
        ended();
}

void StunnedMole::StopStunAnimation(std::function<void()> onEnded)
{
    // With no stun under way nothing is stored and onEnded is not called.
    if (mCurrentState == NO_STATE)
        return;
    mOnStunComplete = std::move(onEnded);
    mCurrentState = STATE_ENDING;
    // The introduction is cut short and the end part starts at once. A running loop is left alone,
    // and OnLoopEnded() moves on to the end part.
    if (mStunBeginAnimation->IsRunning()) {
        mStunBeginAnimation->Stop();
        StartPart(*mStunEndAnimation);
    }
}

void StunnedMole::advanceTime(double seconds)
{
    // One part gets the time in each call. If the begin part finishes here and starts the loop,
    // the loop first moves on the next call.
    if (mStunBeginAnimation->IsRunning())
        mStunBeginAnimation->advanceTime(seconds);
    else if (mStunLoopAnimation->IsRunning())
        mStunLoopAnimation->advanceTime(seconds);
    else if (mStunEndAnimation->IsRunning())
        mStunEndAnimation->advanceTime(seconds);
}

void StunnedMole::Delete()
{
    // The figures go before the images they use, and a waiting callback is dropped uncalled.
    for (auto* part : {mStunBeginAnimation.get(), mStunLoopAnimation.get(), mStunEndAnimation.get()})
        if (part)
            part->Delete();
    mOnStunComplete = nullptr;
    mParts.Dispose();
    DisposeSprite();
}
