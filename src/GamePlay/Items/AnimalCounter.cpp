/*
 * Shows how many moves are left and pulses the number on every counted move. Decrement changes the
 * count at once and starts the pulse; advanceTime plays it and then reports completion. One
 * Decrement must finish before the next begins.
 */
#include "GamePlay/Items/AnimalCounter.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "Common/GameOptions/CommonParameters.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/RasterDigitText.h"
#include "Common/Utils/UtilFunctions.h"
#include "ZestrelGame.h"

AnimalCounter::AnimalCounter(std::string owner)
    : mCounterText(std::make_shared<RasterDigitText>(UtilFunctions::GetTexturesVectorFromResources(0, 9, "itemsCounterFont_")))
    , mOwner(std::move(owner))
{
    mSprite->setTouchable(false);
    mCounterText->setTouchable(false);
    mCounterText->setText("0");
    mSprite->addChild(mCounterText);
}

double AnimalCounter::CellSize()
{
    const auto parameters = ZestrelGame::CommonParametersInstance();
    // A cell counts as 40 wide while there are no common parameters.
    return parameters ? parameters->LevelCellSize() : 40.0;
}

void AnimalCounter::Redraw()
{
    mCounterText->setText(std::to_string(mCounterMax - mMovesDone));
    // The pulse scales the number about its centre.
    mCounterText->setPivotX(mCounterText->width() / 2);
    mCounterText->setPivotY(mCounterText->height() / 2);
}

void AnimalCounter::CounterCount(int count)
{
    // The moves already done stay counted: a new maximum of 5 with 2 done shows 3. Reset clears
    // them.
    mCounterMax = count;
    Redraw();
}

void AnimalCounter::Reset()
{
    mMovesDone = 0;
    Redraw();
}

void AnimalCounter::Decrement(std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError(mOwner + "::Decrement - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    ++mMovesDone;
    Redraw();
    mCurrentAction = DECREMENTING;
    mTime = 0;
}

void AnimalCounter::advanceTime(double seconds)
{
    if (mCurrentAction == NO_ACTION)
        return;
    mTime += seconds;
    const double p = mTime / PULSE_TIME;
    if (p > 1) {
        mCounterText->setScale(1);
        mIsActive = false;
        mCurrentAction = NO_ACTION;
        mTime = 0;
        // The state is cleared and the callback moved out before it runs, so it may call Decrement
        // again without the fatal error or losing its new callback.
        if (auto done = std::exchange(mOnComplete, nullptr))
            done();
        return;
    }
    // Half a sine wave: scale 1 at both ends and 2.2 in the middle, after 0.125 seconds.
    mCounterText->setScale(static_cast<float>(1 + 1.2 * std::sin(p * std::numbers::pi)));
}

double AnimalCounter::TextScale() const
{
    return mCounterText->scaleX();
}

void AnimalCounter::OnNormalizeCoords()
{
    CoordinatesNormalization::NormalizeCoords(mSprite);
    CoordinatesNormalization::NormalizeCoords(mCounterText);
}

void AnimalCounter::Delete()
{
    // A pulse cut short here drops its callback uncalled.
    mOnComplete = nullptr;
    mCurrentAction = NO_ACTION;
    mIsActive = false;
    DisposeSprite();
}
