/*
 * Alternates between a still pose and one sneeze. While enabled, advanceTime counts up a pause,
 * then restarts the animation and feeds it the time until OnSneezeEnded starts the next pause.
 * Disable hides the figure and stops this cycle; Enable begins it again with a fresh pause.
 */
#include "GamePlay/Items/FoxItem/FoxSneeze.h"

#include <vector>

#include "Common/Utils/RandomSource.h"
#include "engine/display/DisplayObjectContainer.h"

using FoxFigure::Part;

FoxSneeze::FoxSneeze() : mSprite(std::make_shared<engine::DisplayObjectContainer>())
{
    mSprite->setTouchable(false);
    const std::vector<Part> tracks = {Part::Body,       Part::LeftBrow,   Part::LeftEar,       Part::LeftEye,   Part::LeftEyeCover,
                                      Part::LeftEyeShine, Part::LeftHand, Part::LeftIris,      Part::Spittle,   Part::RightBrow,
                                      Part::RightEar,   Part::RightEye,   Part::RightEyeCover, Part::RightEyeShine, Part::RightHand,
                                      Part::RightIris,  Part::Tongue};
    // The same seventeen parts as tracks in another order, backed by the same images.
    const std::vector<Part> drawing = {Part::RightHand,     Part::LeftHand,     Part::Spittle,      Part::Tongue,        Part::LeftEye,
                                       Part::LeftIris,      Part::RightEye,     Part::RightIris,    Part::Body,          Part::LeftEyeShine,
                                       Part::RightEyeShine, Part::LeftEyeCover, Part::RightEyeCover, Part::LeftEar,      Part::RightEar,
                                       Part::LeftBrow,      Part::RightBrow};
    mFoxSneezeAnimation = std::make_shared<PartFigureGroup>("FoxSneeze", mSprite, mParts.List(drawing), mParts.List(tracks),
                                                            FoxFigure::Canvas(), [this] { OnSneezeEnded(); });
}

std::shared_ptr<engine::DisplayObject> FoxSneeze::SpriteChildObject() const
{
    return mSprite;
}

void FoxSneeze::Enable()
{
    mIsEnabled = true;
    mTimeElapse = 0;
    // A draw of 0.5 gives 3, so the sneeze comes 7 s after this.
    mThresholdTime = RandomSource::Cosmetic() * THRESHOLD_TIME_MULTIPLIER;
    mSprite->setVisible(true);
    mFoxSneezeAnimation->ShowFirstFrames();
}

void FoxSneeze::Disable()
{
    mIsEnabled = false;
    mTimeElapse = 0;
    mThresholdTime = RandomSource::Cosmetic() * THRESHOLD_TIME_MULTIPLIER;
    mSprite->setVisible(false);
    // Without this, the next Enable would go on feeding a stopped animation instead of counting
    // the pause.
    mIsInFoxSneezeAnimation = false;
    mFoxSneezeAnimation->Stop();
}

void FoxSneeze::advanceTime(double seconds)
{
    if (!mIsEnabled || !mFoxSneezeAnimation)
        return;
    if (mIsInFoxSneezeAnimation) {
        mFoxSneezeAnimation->Advance(seconds);
        return;
    }
    mTimeElapse += seconds;
    if (mTimeElapse >= IDLE_PERIOD + mThresholdTime) {
        // Time past the limit is dropped. The threshold for the pause after this sneeze is drawn
        // now, so PauseTime already reports that one while the sneeze plays.
        mTimeElapse = 0;
        mThresholdTime = RandomSource::Cosmetic() * THRESHOLD_TIME_MULTIPLIER;
        mIsInFoxSneezeAnimation = true;
        mFoxSneezeAnimation->Restart();
    }
}

void FoxSneeze::OnSneezeEnded()
{
    mIsInFoxSneezeAnimation = false;
    mTimeElapse = 0;
    // Holds the final pose through the following pause.
    mFoxSneezeAnimation->ShowLastFrames();
}

void FoxSneeze::Delete()
{
    // The group goes before the images it moves, and the images before the sprite that holds them.
    if (mFoxSneezeAnimation)
        mFoxSneezeAnimation->Delete();
    mFoxSneezeAnimation.reset();
    mParts.Dispose();
    if (mSprite) {
        mSprite->removeFromParent();
        mSprite->dispose();
    }
}
