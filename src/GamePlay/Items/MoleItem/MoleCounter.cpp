#include "GamePlay/Items/MoleItem/MoleCounter.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "Common/GameOptions/CommonParameters.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/RasterDigitText.h"
#include "Common/Utils/UtilFunctions.h"
#include "ZestrelGame.h"

MoleCounter::MoleCounter()
    : mCounterText(std::make_shared<RasterDigitText>(UtilFunctions::GetTexturesVectorFromResources(0, 9, "itemsCounterFont_")))
{
    mSprite->setTouchable(false);
    mSprite->addChild(mCounterText);
    mCounterText->setText("0");
    const auto parameters = ZestrelGame::CommonParametersInstance();
    const double cell = parameters ? parameters->LevelCellSize() : 40.0;
    const double w = mCounterText->width();
    const double h = mCounterText->height();
    // One digit's box touches the cell's top edge and juts 2 units past its right edge.
    mCounterText->setPivotX(static_cast<float>(w / 2));
    mCounterText->setPivotY(static_cast<float>(h / 2));
    mCounterText->setX(static_cast<float>(cell / 2 - w / 2 + 2));
    mCounterText->setY(static_cast<float>(-cell / 2 + h / 2));
}

void MoleCounter::Redraw()
{
    mCounterText->setText(std::to_string(mCounterMax - mMovesDone));
    mCounterText->setPivotX(mCounterText->width() / 2);
    mCounterText->setPivotY(mCounterText->height() / 2);
}

void MoleCounter::CounterCount(int count)
{
    mCounterMax = count;
    Redraw();
}

void MoleCounter::Reset()
{
    mMovesDone = 0;
    Redraw();
}

void MoleCounter::Decrement(std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("MoleCounter::Decrement - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    ++mMovesDone;
    Redraw();
    mCurrentAction = DECREMENTING;
    mTime = 0;
}

void MoleCounter::advanceTime(double seconds)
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
        if (auto done = std::exchange(mOnComplete, nullptr))
            done();
        return;
    }
    mCounterText->setScale(static_cast<float>(1 + 1.2 * std::sin(p * std::numbers::pi)));
}

void MoleCounter::OnNormalizeCoords()
{
    CoordinatesNormalization::NormalizeCoords(mSprite);
    CoordinatesNormalization::NormalizeCoords(mCounterText);
}

void MoleCounter::Delete()
{
    mOnComplete = nullptr;
    mCurrentAction = NO_ACTION;
    mIsActive = false;
    DisposeSprite();
}
