#include "GamePlay/LevelField/BerryCatching/MovesLeftBonusItems/OneMoveBonus/FlyingItem.h"

#include "GamePlay/GamePlay.h"
#include "Common/Items/ItemsProbability.h"
#include "Common/Utils/FrameStep.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/MathFunctions.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelField/BerryCatching/BerryCatching.h"
#include "GamePlay/LevelField/BerryCatching/BonusModeContext.h"
#include "GamePlay/LevelField/BerryCatching/ControlledMixer/ControlledMixer.h"
#include "GamePlay/LevelField/BerryCatching/MovesLeftBonusItems/OneMoveBonus/ScoreText.h"
#include "engine/anim/Transitions.h"
#include "engine/anim/Tween.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

namespace MoveBonus {

namespace {
constexpr double TIME_SCALE = 6;
constexpr double GRAVITY = 9.8;
} // namespace

FlyingItem::FlyingItem()
    : mStep(std::make_shared<FrameStep>([this](double seconds) { advanceTime(seconds); }))
    , mSoundToken(BonusModeContext::SoundSlot("BonusFlyingItem_mixerReached"))
{
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    const int colour = level ? level->ItemsProbabilityInstance()->GetRandomBerryType() : Item::FIRST_BERRY;
    mType = colour - Item::FIRST_BERRY + Item::FIRST_BIG_BERRY;
    const auto textures = BonusModeContext::FieldTextures();
    mImage = ImageRoutines::NewDefaultImage(textures ? textures->GetItemTexture(mType) : nullptr);
    mScoreText = std::make_shared<ScoreText>(mType);
}

void FlyingItem::Start(const std::shared_ptr<engine::DisplayObjectContainer>& itemsLayer, double stageX, double stageY,
                       std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("FlyingItem::Start - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    GamePlay::ReportActive(mRequesterId);
    itemsLayer->addChild(mImage);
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
    if (const auto clock = ZestrelGame::GamePlayJuggler()) {
        clock->tween(mImage, 1.5, engine::Transitions::EASE_OUT_ELASTIC)->scaleTo(1);
        clock->add(mStep);
    }
}

void FlyingItem::advanceTime(double seconds)
{
    if (!mIsActive || mCaught)
        return;
    mTime += TIME_SCALE * seconds;
    const double x = mStartX + mSpeedX * mTime;
    const double y = mStartY + mSpeedY * mTime + 0.5 * GRAVITY * mTime * mTime;
    mImage->setX(static_cast<float>(x));
    mImage->setY(static_cast<float>(y));
    mBox.x = static_cast<float>(x - mBox.width / 2);
    mBox.y = static_cast<float>(y - mBox.height / 2);
    if (y > MISS_LINE_Y) {
        Complete();
        return;
    }
    if (!BerryCatching::TryCatch(mBox, 5, mSoundToken))
        return;
    mCaught = true;
    const auto parameters = ZestrelGame::CommonParametersInstance();
    if (const auto layer = mImage->parent())
        mScoreText->AddToParent(layer);
    mScoreText->Shot(mImage->x(), mImage->y(), [this]() { Complete(); });
    BonusModeContext::AddScore(parameters ? parameters->MixeItemsScoreInstance()->ScoreForEachBigMixedItem() : 1000);
    mImage->removeFromParent();
}

void FlyingItem::Complete()
{
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->removeTweens(mImage);
    mImage->removeFromParent();
    BonusModeContext::LeaveClock(mStep);
    GamePlay::ReportIdle(mRequesterId);
    mIsActive = false;
    GamePlay::TakeAndCall(mOnComplete);
}

void FlyingItem::Delete()
{
    if (mStep) {
        mStep->Stop();
        BonusModeContext::LeaveClock(mStep);
    }
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->removeTweens(mImage);
    if (mScoreText) {
        mScoreText->Delete();
        mScoreText.reset();
    }
    mOnComplete = nullptr;
    mImage->removeFromParent();
    mImage->dispose();
}

} // namespace MoveBonus
