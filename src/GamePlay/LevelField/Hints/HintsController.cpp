/*
 * Times the hints: each tick advances the running pulse, then adds to the waiting time while
 * enabled, and at six seconds asks the tester for a swap and passes it to the visualiser.
 */
#include "GamePlay/LevelField/Hints/HintsController.h"

#include "GamePlay/LevelField/Hints/HintTester/HintTester.h"
#include "GamePlay/LevelField/Hints/HintVisualiser.h"

HintsController::HintsController(std::shared_ptr<HintTester> tester, std::shared_ptr<HintVisualiser> visualiser)
    : mHintTester(std::move(tester)), mVisualiser(std::move(visualiser))
{
}

void HintsController::Enable()
{
    // Calling this again while enabled also ends the pulse and restarts the full wait.
    if (mVisualiser)
        mVisualiser->Stop();
    mEnabled = true;
    mTime = 0;
}

void HintsController::Disable()
{
    if (mVisualiser)
        mVisualiser->Stop();
    mEnabled = false;
    mTime = 0;
}

void HintsController::advanceTime(double seconds)
{
    // The pulse runs on even after a test, so it is advanced whatever the switch says.
    if (mVisualiser)
        mVisualiser->advanceTime(seconds);
    if (!mEnabled || !mHintTester)
        return;
    mTime += seconds;
    if (mTime < HINT_REPEAT_TIME)
        return;
    // Set to zero, not reduced by 6, so a late tick at 6.02 drops the extra 0.02.
    mTime = 0;
    if (mHintTester->GetItemsThatMustBeSwapped(&mResult) && mVisualiser)
        mVisualiser->VisualiseHint(mResult.xFrom, mResult.yFrom, mResult.xTo, mResult.yTo);
}

void HintsController::Delete()
{
    // Deletes the helper itself, for every holder, and not just this controller's pointer to it.
    if (mVisualiser)
        mVisualiser->Delete();
    if (mHintTester)
        mHintTester->Delete();
    mVisualiser.reset();
    mHintTester.reset();
}
