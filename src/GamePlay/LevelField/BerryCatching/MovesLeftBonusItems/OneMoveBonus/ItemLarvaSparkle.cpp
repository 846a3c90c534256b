/*
 * Flies a flare along a curve from the moves counter to a random place over the board, where it
 * asks for the item to be shown. Start lays out the three curve points and joins the clock,
 * advanceTime runs mTime from 0 to 1 along them, and Finish hands over the end point. The show
 * callback runs before the completion callback, and the flare's image and curve are kept for the
 * next flight.
 */
#include "GamePlay/LevelField/BerryCatching/MovesLeftBonusItems/OneMoveBonus/ItemLarvaSparkle.h"

#include "GamePlay/GamePlay.h"
#include "Common/Interfaces/HUD/IMovesLeftHUD.h"
#include "Common/Utils/FrameStep.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/RandomSource.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/HUD/HUD.h"
#include "GamePlay/LevelField/BerryCatching/BonusModeContext.h"
#include "GamePlay/LevelField/BerryCatching/BonusResources.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/geom/Point.h"
#include "engine/render/BlendMode.h"

#include <string>

ItemLarvaSparkle::ItemLarvaSparkle(std::shared_ptr<const BonusResources> resources)
    : mResources(std::move(resources))
    , mStep(std::make_shared<FrameStep>([this](double seconds) { advanceTime(seconds); }))
{
    const auto textures = BonusModeContext::FXTextures();
    mImage = ImageRoutines::NewDefaultImage(textures ? textures->GetFlare01_Texture() : nullptr);
    mImage->setBlendMode(engine::BlendMode::ADD);
    // Start, counter, end: the points are set anew for every flight.
    for (int i = 0; i < 3; ++i)
        mCurve.AddPivotPointPos(0, 0);
}

void ItemLarvaSparkle::Start(const std::shared_ptr<engine::DisplayObjectContainer>& sparkleLayer,
                             const std::shared_ptr<engine::DisplayObjectContainer>& itemsLayer, ShowItem onNeedToShowItem,
                             std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("ItemLarvaSparkle::Start - called when is active");
    mIsActive = true;
    mOnNeedToShowItem = std::move(onNeedToShowItem);
    mOnComplete = std::move(onComplete);
    mStartSlot = BonusModeContext::SoundSlot(BonusModeContext::SPARKLE_START_SLOT);
    mFinishSlot = BonusModeContext::SoundSlot(BonusModeContext::SPARKLE_FINISH_SLOT);
    GamePlay::ReportActive(mRequesterId);
    mResources->PlaySparkleStart(mStartSlot);

    // With no moves counter on the HUD this point keeps its default value, and the flight starts
    // from there.
    engine::Point counter;
    const auto hud = GamePlay::HUDInstance();
    if (hud && hud->MovesLeftHUDInstance())
        hud->MovesLeftHUDInstance()->GetGlobalPosition(counter);
    const engine::Point start = sparkleLayer->globalToLocal(counter);
    sparkleLayer->addChild(mImage);
    // Finish only hides the flare and leaves it in its layer, so it has to be shown again.
    mImage->setVisible(true);
    mImage->setX(start.x);
    mImage->setY(start.y);

    const double cell = BonusModeContext::CellSize();
    // Leaves two and a half cells free on the right. With 9 columns of 40 and Next() between 0 and
    // 1, the value runs from 0 to 260.
    const double boardX = RandomSource::Next() * (BonusModeContext::LevelWidth() * cell - 2.5 * cell);
    const double endX = itemsLayer->localToGlobal(engine::Point(static_cast<float>(boardX), 0)).x;
    const double endY = mImage->height() / 2 + RandomSource::Next() * 10;
    // The middle point lies halfway across and, for the same range of Next(), 80 to 160 below the
    // halfway height, which bends the path downwards.
    const double controlX = (start.x + endX) / 2;
    const double controlY = (start.y + endY) / 2 + 80 + RandomSource::Next() * 80;
    // The resets below address points 0 to 2, so exactly three have to exist.
    if (mCurve.CountPivotPoints() != 3) {
        mCurve.Delete();
        for (int i = 0; i < 3; ++i)
            mCurve.AddPivotPointPos(0, 0);
    }
    mCurve.ResetPivotPoint(0, start.x, start.y);
    mCurve.ResetPivotPoint(1, controlX, controlY);
    mCurve.ResetPivotPoint(2, endX, endY);
    mTime = 0;
    BonusModeContext::JoinClock(mStep);
}

void ItemLarvaSparkle::advanceTime(double seconds)
{
    if (!mIsActive)
        return;
    // The curve parameter gains 1.5 per second, so a flight lasts two thirds of a second.
    mTime += 1.5 * seconds;
    // Checked before the curve is read, so Pos is asked only for values below 1; the end comes
    // from the last curve point in Finish.
    if (mTime >= 1) {
        Finish();
        return;
    }
    engine::Point point;
    mCurve.Pos(mTime, point);
    mImage->setX(point.x);
    mImage->setY(point.y);
}

void ItemLarvaSparkle::Finish()
{
    mResources->PlayItemAppear(mFinishSlot);
    BonusModeContext::LeaveClock(mStep);
    const int last = mCurve.CountPivotPoints() - 1;
    // Moved out first, so it runs once at most. mIsActive is still true during the call, so
    // starting this flare again from inside it is a fatal error.
    auto show = std::move(mOnNeedToShowItem);
    mOnNeedToShowItem = nullptr;
    if (show)
        show(mCurve.GetPivotPointX(last), mCurve.GetPivotPointY(last));
    mImage->setVisible(false);
    // Comes after the show callback, so that an item started there can report itself active before
    // this one goes idle.
    GamePlay::ReportIdle(mRequesterId);
    mIsActive = false;
    GamePlay::TakeAndCall(mOnComplete);
}

// Stops the ticks before the curve and the image they use are given up. Neither callback is
// called.
void ItemLarvaSparkle::Delete()
{
    if (mStep) {
        mStep->Stop();
        BonusModeContext::LeaveClock(mStep);
    }
    mCurve.Delete();
    mOnNeedToShowItem = nullptr;
    mOnComplete = nullptr;
    mImage->removeFromParent();
    mImage->dispose();
}
