/*
 * Sends collected gingers flying to the HUD icon and counts them down as they land. TakeGinger
 * credits the level's goal and starts a pooled flight; OnGingerFlyComplete credits the local
 * clone, redraws the number and gives back both ginger and flight. mGingersInFlying links the two,
 * and a callback waiting for idleness runs when it returns to zero.
 */
#include "GamePlay/HUD/Goals/GingerGoalHUD.h"

#include "Common/GameOptions/VisibleStage.h"
#include "Common/Goals/CollectGingersGoal.h"
#include "Common/Goals/GoalsData.h"
#include "Common/LevelData/LevelData.h"
#include "Common/Resources/GamePlayResourceGetters/HUDTextureCatalogue.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Items/Ginger.h"
#include "GamePlay/LevelField/Gingers/GingersPool.h"
#include "GamePlay/LevelField/LevelField.h"
#include "ZestrelGame.h"

GingerGoalHUD::GingerGoalHUD(bool mobile)
    : IconCounterGoalHUD(mobile, GoalsShared::HUDTextures(mobile).Get(mobile ? "forGoalGinger_Mob" : "forGoalGinger_Web"))
    , mGoalDescriptionRef(ZestrelGame::CurrentLevelDataInstance()->GoalsDataInstance()->GetCollectGingersGoals())
    , mLocalGoalDescription(mGoalDescriptionRef->Clone())
{
}

std::shared_ptr<engine::DisplayObjectContainer> GingerGoalHUD::FlyLayer() const
{
    // Without the gameplay layer, the root of this display's own tree serves. TakeGinger
    // dereferences the result, so one of the two must exist.
    if (auto layer = GamePlay::ToGoalItemsSprite()) return layer;
    return std::dynamic_pointer_cast<engine::DisplayObjectContainer>(mSprite->root());
}

void GingerGoalHUD::TakeGinger(const std::shared_ptr<Ginger>& ginger, double stageX, double stageY)
{
    mGoalDescriptionRef->AddCollected(1);
    const auto layer = FlyLayer();
    ginger->AddToParent(layer);
    // The target is the icon's pivot, taken through global coordinates because icon and layer may
    // lie in different containers.
    mHelperPoint = mIcon->localToGlobal(engine::Point(mIcon->pivotX(), mIcon->pivotY()));
    const auto target = layer->globalToLocal(mHelperPoint);
    const auto start = GoalsShared::StageToLocal(*layer, stageX, stageY);
    // The ginger must stand at its start before StartFly, which reads the piece's position as the
    // first point of the curve.
    ginger->X(start.x);
    ginger->Y(start.y);
    ++mGingersInFlying;
    // The display may be gone or deleted before the flight lands, so the callback holds no
    // ownership and also tests the sprite.
    std::weak_ptr<GingerGoalHUD> weak = weak_from_this();
    // The count already includes this ginger: the first of a batch flies 0.9 s, the second 1.0 s,
    // the third 1.1 s.
    mInFlyToGoalGingersPool->GetFromPool()->StartFly(ginger, target.x, target.y, 0.8 + 0.1 * mGingersInFlying,
                                                      [weak](const std::shared_ptr<InFlyToGoalGinger>& flight) {
                                                          if (const auto self = weak.lock(); self && self->mSprite) self->OnGingerFlyComplete(flight);
                                                      });
}

void GingerGoalHUD::OnGingerFlyComplete(const std::shared_ptr<InFlyToGoalGinger>& flight)
{
    mLocalGoalDescription->AddCollected(1);
    UpdateHUD();
    // A copy of the pointer, needed because releasing the flight below resets it and drops its
    // piece.
    const auto ginger = flight->GingerInstance();
    const auto field = GamePlay::LevelFieldInstance();
    if (field && field->GingersPoolInstance()) {
        field->GingersPoolInstance()->ReleaseToPool(ginger);
    } else {
        // The flight ends at scale 0, so without a field pool to take the ginger its scale is put
        // back by hand.
        ginger->RemoveFromParent();
        ginger->ScaleX(1);
        ginger->ScaleY(1);
    }
    mInFlyToGoalGingersPool->ReleaseToPool(flight);
    if (--mGingersInFlying < 0)
        UtilFunctions::FatalError(mMobile ? "GingerGoalHUD(MOB)::OnGingerFlyComplete - counter is somehow under zero"
                                          : "GingerGoalHUD(WEB)::OnGingerFlyComplete - counter is somehow under zero");
    if (mGingersInFlying == 0 && mOnComplete) {
        // The member is emptied before the call, so a wait registered from inside the callback
        // isn't wiped afterwards.
        auto done = std::move(mOnComplete);
        mOnComplete = nullptr;
        done();
    }
}

void GingerGoalHUD::CallWhenBecomeIdle(std::function<void()> onComplete)
{
    if (mGingersInFlying == 0) {
        if (onComplete) onComplete();
        return;
    }
    // One waiter is held at a time; another call before the last landing replaces it.
    mOnComplete = std::move(onComplete);
}

void GingerGoalHUD::UpdateHUD()
{
    if (mLocalGoalDescription) ShowLeft(mLocalGoalDescription->ToCollect() - mLocalGoalDescription->Collected());
}

void GingerGoalHUD::OnResize()
{
    if (!mSprite) return;
    mCounter->setX(mMobile ? 20 : 0);
    mCounter->setY(mMobile ? 0 : 20);
    Place(37, 65, 43);
}

void GingerGoalHUD::Delete()
{
    // This deletes the idle flights. One still in the air finds the sprite gone when it lands and
    // leaves the display alone.
    if (mInFlyToGoalGingersPool) mInFlyToGoalGingersPool->Delete();
    mInFlyToGoalGingersPool.reset();
    DeleteParts();
    mGoalDescriptionRef.reset();
    mLocalGoalDescription.reset();
    mOnComplete = nullptr;
}
