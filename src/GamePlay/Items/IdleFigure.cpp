/*
 * Alternates between a held rest pose and one idle run of the figure. Enabled time adds up until
 * the pause is over, then StartIdleRun plays the figure, and its end callback starts the next
 * pause from zero. SetFigure has to come before Enable, Disable or an idle run, which use the
 * figure without a test.
 */
#include "GamePlay/Items/IdleFigure.h"

#include <utility>

#include "Common/Utils/RandomSource.h"
#include "Common/Utils/UtilFunctions.h"

IdleFigure::IdleFigure(std::string busyText, bool advanceAtOnce)
    : mBusyText(std::move(busyText)), mAdvanceAtOnce(advanceAtOnce), mThresholdTime(RandomSource::Cosmetic() * THRESHOLD_TIME_MULTIPLIER)
{
    mSprite->setTouchable(false);
}

void IdleFigure::SetFigure(std::unique_ptr<PartFigure> figure)
{
    mFigure = std::move(figure);
}

void IdleFigure::Enable()
{
    mIsEnabled = true;
    mTimeElapse = 0;
    mSprite->setVisible(true);
    mFigure->Stop();
    mIsPlaying = false;
    SetRestPose();
}

void IdleFigure::Disable()
{
    mIsEnabled = false;
    mTimeElapse = 0;
    mSprite->setVisible(false);
    mFigure->Stop();
    mIsPlaying = false;
}

void IdleFigure::advanceTime(double seconds)
{
    if (!mIsEnabled)
        return;
    if (mIsPlaying) {
        mFigure->advanceTime(seconds);
        return;
    }
    mTimeElapse += seconds;
    // A random draw of 0.5 gives a threshold of 1.5, so the run starts after 3.5 s.
    if (mTimeElapse < IDLE_PERIOD + mThresholdTime)
        return;
    mTimeElapse = 0;
    mThresholdTime = RandomSource::Cosmetic() * THRESHOLD_TIME_MULTIPLIER;
    StartIdleRun();
}

void IdleFigure::StartIdleRun()
{
    if (mIsPlaying)
        UtilFunctions::FatalError(mBusyText);
    mIsPlaying = true;
    mFigure->Run(mAdvanceAtOnce, [this]() {
        // The hook runs while IsPlaying still answers true.
        OnRunEnded();
        mIsPlaying = false;
        mTimeElapse = 0;
    });
}

void IdleFigure::Delete()
{
    if (mFigure)
        mFigure->Delete();
    DisposeSprite();
}
