#include "GamePlay/Items/FoxItem/FoxCounter.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "Common/GameOptions/CommonParameters.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/RasterDigitText.h"
#include "Common/Utils/UtilFunctions.h"
#include "ZestrelGame.h"

FoxCounter::FoxCounter()
    : mSprite(std::make_shared<engine::DisplayObjectContainer>())
    , mCounterText(std::make_shared<RasterDigitText>(UtilFunctions::GetTexturesVectorFromResources(0, 9, "itemsCounterFont_")))
{
    mSprite->setTouchable(false);
    mCounterText->setTouchable(false);
    mCounterText->setText("0");
    const auto parameters = ZestrelGame::CommonParametersInstance();
    const double cell = parameters ? parameters->LevelCellSize() : 40.0;
    mCounterText->setX(static_cast<float>(cell / 2 - mCounterText->width() / 2 + 2));
    mCounterText->setY(static_cast<float>(cell / 2 - mCounterText->height() / 2 + 2));
    mSprite->addChild(mCounterText);
}

std::shared_ptr<engine::DisplayObject> FoxCounter::SpriteChildObject() const
{
    return mSprite;
}

void FoxCounter::Redraw()
{
    mCounterText->setText(std::to_string(mCounterMax - mMovesDone));
    // The pulse scales the number about its centre.
    mCounterText->setPivotX(mCounterText->width() / 2);
    mCounterText->setPivotY(mCounterText->height() / 2);
}

void FoxCounter::CounterCount(int count)
{
    mCounterMax = count;
    Redraw();
}

void FoxCounter::Reset()
{
    mMovesDone = 0;
    Redraw();
}

void FoxCounter::Decrement(std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("FoxCounter::Decrement - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    ++mMovesDone;
    Redraw();
    mCurrentAction = DECREMENTING;
    mTime = 0;
}

void FoxCounter::advanceTime(double seconds)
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
        auto onComplete = std::move(mOnComplete);
        mOnComplete = nullptr;
        if (onComplete)
            onComplete();
        return;
    }
    mCounterText->setScale(static_cast<float>(1 + 1.2 * std::sin(p * std::numbers::pi)));
}

void FoxCounter::Show()
{
    mSprite->setVisible(true);
}

void FoxCounter::Hide()
{
    mSprite->setVisible(false);
}

bool FoxCounter::IsShown() const
{
    return mSprite->visible();
}

double FoxCounter::TextScale() const
{
    return mCounterText->scaleX();
}

void FoxCounter::OnNormalizeCoords()
{
    CoordinatesNormalization::NormalizeCoords(mSprite);
    CoordinatesNormalization::NormalizeCoords(mCounterText);
}

void FoxCounter::Delete()
{
    mOnComplete = nullptr;
    mCurrentAction = NO_ACTION;
    mIsActive = false;
    if (mSprite) {
        mSprite->removeFromParent();
        mSprite->dispose();
    }
}
