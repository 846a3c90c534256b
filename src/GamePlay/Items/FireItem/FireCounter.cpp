/*
 * Shows a countdown in raster digits and pulses them on each count. Decrement changes the number
 * at once, then advanceTime plays the pulse and calls the callback when it is over. Only one count
 * can run at a time.
 */
#include "GamePlay/Items/FireItem/FireCounter.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/RasterDigitText.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/Items/ItemResources.h"
#include "engine/display/DisplayObjectContainer.h"

FireCounter::FireCounter()
    : mSprite(std::make_shared<engine::DisplayObjectContainer>())
{
    mSprite->setTouchable(false);
    std::vector<std::shared_ptr<engine::Texture>> digits;
    // The place in the vector is the digit itself, so the textures must be loaded in the order 0
    // to 9.
    for (int i = 0; i < 10; ++i)
        digits.push_back(ItemResources::Texture("itemsCounterFont_" + std::to_string(i)));
    mCounterText = std::make_shared<RasterDigitText>(digits);
    mCounterText->setTouchable(false);
    mCounterText->setX(14);
    mCounterText->setY(14);
    mSprite->addChild(mCounterText);
    ShowValue();
}

// The pivot is set again after each change because the width depends on the text. Going from 10 to
// 9 loses a digit, and the number still stays centred on (14, 14).
void FireCounter::ShowValue()
{
    mCounterText->setText(std::to_string(mCounterMax - mMovesDone));
    mCounterText->setPivotX(mCounterText->width() / 2);
    mCounterText->setPivotY(mCounterText->height() / 2);
}

const std::string& FireCounter::Text() const
{
    return mCounterText->text();
}

double FireCounter::DigitsScale() const
{
    return mCounterText->scaleX();
}

// Counts already done are kept: with 2 done, a maximum of 5 shows 3.
void FireCounter::CounterCount(int max)
{
    mCounterMax = max;
    ShowValue();
}

void FireCounter::Reset()
{
    mMovesDone = 0;
    ShowValue();
}

// IsZero is up to date as soon as this returns, before the pulse ends. A call during a pulse is
// fatal, so check IsActive or wait for the callback.
void FireCounter::Decrement(std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("FireCounter::Decrement - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    ++mMovesDone;
    ShowValue();
    mCurrentAction = DECREMENTING;
    mTime = 0;
}

void FireCounter::advanceTime(double seconds)
{
    if (!mIsActive)
        return;
    mTime += seconds;
    const double p = mTime / PULSE_TIME;
    if (p <= 1) {
        // Half a sine wave: at 0.125 s p is 0.5 and the digits are at their largest, 2.2 times
        // their size.
        mCounterText->setScale(static_cast<float>(1 + 1.2 * std::sin(p * std::numbers::pi)));
        return;
    }
    // The last step rarely falls exactly on the end of the wave, so the scale is set back to 1
    // here.
    mCounterText->setScale(1);
    mIsActive = false;
    mCurrentAction = NO_ACTION;
    mTime = 0;
    // Comes last, with the counter idle again, so the callback may start the next count.
    if (auto callback = std::exchange(mOnComplete, nullptr))
        callback();
}

void FireCounter::OnNormalizeCoords()
{
    CoordinatesNormalization::NormalizeCoords(mSprite);
    mCounterText->OnNormalizeCoords();
}

void FireCounter::AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent)
{
    if (parent)
        parent->addChild(mSprite);
}

void FireCounter::AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index)
{
    if (parent)
        parent->addChildAt(mSprite, index);
}

void FireCounter::RemoveFromParent()
{
    mSprite->removeFromParent();
}

std::shared_ptr<engine::DisplayObjectContainer> FireCounter::GetParent() const
{
    return mSprite->parent();
}

// A callback still waiting is dropped without being called.
void FireCounter::Delete()
{
    mOnComplete = nullptr;
    mIsActive = false;
    if (mSprite) {
        mSprite->removeFromParent();
        mSprite->dispose();
    }
}
