/*
 * Drops one big berry from a stage point, growing as it falls, until the mixer catches it or it
 * passes MISS_LINE_Y. UseColour prepares an idle item, Start places it and joins the clock, and
 * advanceTime then does the growing, moving and testing. Both endings go through Complete: at once
 * on a miss, and after the score picture's flight on a catch. The item stays active until then, so
 * it cannot be recoloured or restarted while its score is showing.
 */
#include "GamePlay/LevelField/BerryCatching/MovesLeftBonusItems/OneMoveBonus/FlyingItem.h"

#include "GamePlay/GamePlay.h"
#include "Common/Items/ItemsProbability.h"
#include "Common/Utils/FrameStep.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/MathFunctions.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelField/BerryCatching/BerryCatching.h"
#include "GamePlay/LevelField/BerryCatching/BonusModeContext.h"
#include "GamePlay/LevelField/BerryCatching/BonusResources.h"
#include "GamePlay/LevelField/BerryCatching/ControlledMixer/ControlledMixer.h"
#include "GamePlay/LevelField/BerryCatching/MovesLeftBonusItems/OneMoveBonus/ScoreText.h"
#include "engine/anim/Transitions.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

#include <algorithm>
#include <string>

namespace MoveBonus {

namespace {
constexpr double TIME_SCALE = 6;
constexpr double GRAVITY = 9.8;
// The berry grows from nothing with an elastic ease.
constexpr double GROW_TIME = 1.5;
} // namespace

// The resources must not be null. mResources is declared first in the class, so it is set before
// the image and the score read from it.
FlyingItem::FlyingItem(std::shared_ptr<const BonusResources> resources)
    : mResources(std::move(resources))
    , mImage(ImageRoutines::NewDefaultImage(mResources->BigBerry(Item::FIRST_BIG_BERRY)))
    , mScoreText(std::make_shared<ScoreText>(mResources->BigScore(Item::FIRST_BIG_BERRY)))
    , mStep(std::make_shared<FrameStep>([this](double seconds) { advanceTime(seconds); }))
    , mType(Item::FIRST_BIG_BERRY)
{
}

// Gives the first berry colour when there is no current level.
int FlyingItem::DrawColour()
{
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    return level ? level->ItemsProbabilityInstance()->GetRandomBerryType() : Item::FIRST_BERRY;
}

void FlyingItem::UseColour(int colour)
{
    if (mIsActive)
        UtilFunctions::FatalError("FlyingItem::PickColour - called when is active");
    // Keeps the place in the colour order: FIRST_BERRY + 2 becomes FIRST_BIG_BERRY + 2.
    mType = colour - Item::FIRST_BERRY + Item::FIRST_BIG_BERRY;
    // The image is shared by all falls of this item, so what the last one left on it is undone
    // here.
    mImage->removeFromParent();
    BonusResources::Retexture(*mImage, mResources->BigBerry(mType));
    mImage->setScale(1);
    mImage->setAlpha(1);
    mImage->setRotation(0);
    mScoreText->Reuse(mResources->BigScore(mType));
}

void FlyingItem::Grow(double seconds)
{
    if (mGrowTime >= GROW_TIME)
        return;
    static const auto& ease = engine::Transitions::get(engine::Transitions::EASE_OUT_ELASTIC);
    // Capping the time makes the last step land exactly on a ratio of 1, after which Grow returns
    // early. Half way, at 0.75 s, the ease gets 0.5. An elastic ease overshoots, so the scale can
    // pass 1 for a moment.
    mGrowTime = std::min(mGrowTime + seconds, GROW_TIME);
    mImage->setScale(static_cast<float>(ease(std::clamp(mGrowTime / GROW_TIME, 0.0, 1.0))));
}

void FlyingItem::Start(const std::shared_ptr<engine::DisplayObjectContainer>& itemsLayer, double stageX, double stageY,
                       std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("FlyingItem::Start - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    mSoundToken = BonusModeContext::SoundSlot(BonusModeContext::BIG_BERRY_SLOT);
    GamePlay::ReportActive(mRequesterId);
    itemsLayer->addChild(mImage);
    // From here on all positions, and the miss line too, are in the layer's own coordinates.
    const engine::Point local = itemsLayer->globalToLocal(engine::Point(static_cast<float>(stageX), static_cast<float>(stageY)));
    mImage->setX(local.x);
    mImage->setY(local.y);
    mImage->setScale(0);
    // The box is the image's size while its scale is 0: the centre point alone.
    mBox.setTo(local.x, local.y, 0, 0);
    mStartX = local.x;
    mStartY = local.y;
    mCaught = false;
    mSpeedX = 1;
    mSpeedY = 0;
    mTime = 0;
    mGrowTime = 0;
    BonusModeContext::JoinClock(mStep);
}

void FlyingItem::advanceTime(double seconds)
{
    if (!mIsActive)
        return;
    // Grows on after the catch too, out of sight, as a tween of its own would.
    Grow(seconds);
    if (mCaught)
        return;
    // After one real second mTime is 6, so the berry has fallen 0.5 * 9.8 * 36 = 176.4 and drifted
    // 6 sideways.
    mTime += TIME_SCALE * seconds;
    const double x = mStartX + mSpeedX * mTime;
    const double y = mStartY + mSpeedY * mTime + 0.5 * GRAVITY * mTime * mTime;
    mImage->setX(static_cast<float>(x));
    mImage->setY(static_cast<float>(y));
    // The box keeps the zero size it got in Start, so its corner is the berry's centre.
    mBox.x = static_cast<float>(x - mBox.width / 2);
    mBox.y = static_cast<float>(y - mBox.height / 2);
    // Tested before the catch, so a berry past the line can no longer be caught in the same tick.
    if (y > MISS_LINE_Y) {
        Complete();
        return;
    }
    if (!BerryCatching::TryCatch(mBox, 5, mSoundToken))
        return;
    mCaught = true;
    const auto parameters = ZestrelGame::CommonParametersInstance();
    // The score takes over the berry's layer and position, so both are read before the image is
    // removed.
    if (const auto layer = mImage->parent())
        mScoreText->AddToParent(layer);
    mScoreText->Shot(mImage->x(), mImage->y(), [this]() { Complete(); });
    BonusModeContext::AddScore(parameters ? parameters->MixeItemsScoreInstance()->ScoreForEachBigMixedItem() : 1000);
    mImage->removeFromParent();
}

// After a catch the image has already left its layer. The clock, the idle report and the flag are
// settled before the callback, which may use the item again.
void FlyingItem::Complete()
{
    mImage->removeFromParent();
    BonusModeContext::LeaveClock(mStep);
    GamePlay::ReportIdle(mRequesterId);
    mIsActive = false;
    GamePlay::TakeAndCall(mOnComplete);
}

// The item cannot be used after this: its score is gone and its image disposed. A pending
// onComplete is dropped uncalled.
void FlyingItem::Delete()
{
    if (mStep) {
        mStep->Stop();
        BonusModeContext::LeaveClock(mStep);
    }
    if (mScoreText) {
        mScoreText->Delete();
        mScoreText.reset();
    }
    mOnComplete = nullptr;
    mImage->removeFromParent();
    mImage->dispose();
}

} // namespace MoveBonus
