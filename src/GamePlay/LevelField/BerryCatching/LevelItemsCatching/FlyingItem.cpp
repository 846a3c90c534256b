/*
 * Throws one board berry on a ballistic arc and ends the throw when the mixer catches it or it
 * drops past the loss line. Start loads the state, then each advanceTime call spends the delay,
 * moves the berry, checks for a loss and last tests for a catch. A throw reports twice: first that
 * the berry is caught or lost, then that all is over. After a loss the two follow at once; after a
 * catch the second waits for the score picture.
 */
#include "GamePlay/LevelField/BerryCatching/LevelItemsCatching/FlyingItem.h"

#include "Common/Utils/MathFunctions.h"
#include "Common/Utils/RandomSource.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/Items/BerryItem.h"
#include "GamePlay/LevelField/BerryCatching/BerryCatching.h"
#include "GamePlay/LevelField/BerryCatching/BonusModeContext.h"
#include "GamePlay/LevelField/BerryCatching/ControlledMixer/ControlledMixer.h"
#include "GamePlay/LevelField/BerryCatching/LevelItemsCatching/ScoreText.h"
#include "engine/display/DisplayObjectContainer.h"

#include <cmath>
#include <numbers>
#include <string>

namespace ItemsCatching {

namespace {
constexpr double TIME_SCALE = 6;
constexpr double GRAVITY = 9.8;
} // namespace

FlyingItem::FlyingItem(const std::shared_ptr<engine::Texture>& scorePicture)
    : mScoreText(std::make_shared<ScoreText>(scorePicture))
{
}

void FlyingItem::Start(const std::shared_ptr<BerryItem>& berry, const std::shared_ptr<engine::DisplayObjectContainer>& targetLayer,
                       const std::shared_ptr<engine::Texture>& scorePicture, double delay, double speed, double lossLineY,
                       std::function<void()> onCaughtOrLost, std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("FlyingItem::Start - called when is active");
    mSoundToken = BonusModeContext::SoundSlot(BonusModeContext::THROWN_BERRY_SLOT);
    mTargetLayer = targetLayer;
    // The picture is missing only after Delete, so a reused item normally just changes its
    // texture.
    if (mScoreText)
        mScoreText->Reuse(scorePicture);
    else
        mScoreText = std::make_shared<ScoreText>(scorePicture);
    mMoved = false;
    mIsActive = true;
    mOnCaughtOrLost = std::move(onCaughtOrLost);
    mOnComplete = std::move(onComplete);
    mLossLine = lossLineY;
    mBerry = berry;
    mStartX = berry->X();
    mStartY = berry->Y();
    // With Next() between 0 and 1 the angle lies between 89 and 91 degrees, almost straight up.
    const double angle = (90 + (0.5 - RandomSource::Next()) * 2) * std::numbers::pi / 180;
    mSpeedX = speed * std::cos(angle);
    // The doubled lift sets the whole arc. At speed 30 it is about 60, so the top comes at 60 /
    // 9.8 = 6.1 time units, about one real second under TIME_SCALE, and catching starts at 3.06.
    mSpeedY = 2 * speed * std::sin(angle);
    // Half the time to the top of the throw: three quarters of the rise are never caught.
    mTestTime = speed * std::sin(angle) / GRAVITY;
    mSpin = (0.5 - RandomSource::Next()) * 0.02;
    mDelay = delay;
    mCaught = mInFlight = false;
    mTime = 0;
    mBox.width = mBox.height = static_cast<float>(BonusModeContext::CellSize());
    CentreBox(mStartX, mStartY);
}

void FlyingItem::CentreBox(double x, double y)
{
    mBox.x = static_cast<float>(x - mBox.width / 2);
    mBox.y = static_cast<float>(y - mBox.height / 2);
}

void FlyingItem::advanceTime(double seconds)
{
    if (!mIsActive || mCaught)
        return;
    if (!mInFlight) {
        mDelay -= seconds;
        // The tick that ends the delay only launches; movement begins on the next one.
        if (mDelay < 0) {
            mTime = 0;
            mInFlight = true;
        }
        return;
    }
    mTime += TIME_SCALE * seconds;
    const double rise = mSpeedY * mTime - 0.5 * GRAVITY * mTime * mTime;
    const double y = mStartY - rise;
    // Y grows downwards and the berry still holds the last tick's position, so this is first true
    // on the way down. It has to come before SetPos.
    if (y > mBerry->Y() && !mMoved) {
        // Falling from now on: in front of the mixer's back, behind its glass.
        mMoved = true;
        mBerry->AddToParent(mTargetLayer);
    }
    mBerry->SetPos(mStartX + mSpeedX * mTime, y);
    mBerry->Rotation(mBerry->Rotation() + mSpin);
    CentreBox(mBerry->X(), mBerry->Y());
    if (mBerry->Y() > mLossLine) {
        auto lost = std::move(mOnCaughtOrLost);
        mOnCaughtOrLost = nullptr;
        if (lost)
            lost();
        Complete();
        return;
    }
    if (mTime >= mTestTime)
        TestForCollisionWithMixer();
}

void FlyingItem::TestForCollisionWithMixer()
{
    if (!BerryCatching::TryCatch(mBox, 1, mSoundToken))
        return;
    // Stops the motion, while mIsActive stays true until the score picture is done.
    mCaught = true;
    const auto parameters = ZestrelGame::CommonParametersInstance();
    // The layer must be read before the berry leaves it below.
    if (const auto layer = mBerry->GetParent())
        mScoreText->AddToParent(layer);
    mScoreText->Shot(mBerry->X(), mBerry->Y(), [this]() { Complete(); });
    const int score = parameters ? parameters->MixeItemsScoreInstance()->ScoreForEachSmallMixedItem() : 50;
    // Multiplier 0 pays the score once; multiplier 2 with the fallback pays 3 * 50 = 150.
    BonusModeContext::AddScore((mBerry->Multiplier() + 1) * score);
    mBerry->RemoveFromParent();
    auto caught = std::move(mOnCaughtOrLost);
    mOnCaughtOrLost = nullptr;
    if (caught)
        caught();
}

void FlyingItem::Complete()
{
    if (mBerry)
        mBerry->RemoveFromParent();
    // Cleared before the callback, which may then start this item again.
    mIsActive = false;
    auto callback = std::move(mOnComplete);
    mOnComplete = nullptr;
    if (callback)
        callback();
}

// Drops both callbacks without calling them, so an unfinished throw reports nothing.
void FlyingItem::Delete()
{
    if (mScoreText) {
        mScoreText->Delete();
        mScoreText.reset();
    }
    mBerry.reset();
    mTargetLayer.reset();
    mOnCaughtOrLost = nullptr;
    mOnComplete = nullptr;
    mIsActive = false;
}

} // namespace ItemsCatching
