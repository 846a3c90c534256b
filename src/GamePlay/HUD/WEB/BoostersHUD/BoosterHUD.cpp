/*
 * Adds the web look to a booster button: a holder behind the base class's images and a dark layer
 * that shows while the button can't be touched. The constructor fixes the drawing order, and
 * OnResize places the holder and the counter around the sprite's origin. In the level intro
 * PrepareForLevelShowing must run before OnShowingLevel, which returns the button to the x stored
 * there.
 */
#include "GamePlay/HUD/WEB/BoostersHUD/BoosterHUD.h"

#include "Common/Resources/GamePlayResourceGetters/GamePlayHUD_WEB_ResourceGetters.h"
#include "Common/Resources/GamePlayResources.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/RasterDigitText.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/anim/Transitions.h"
#include "engine/display/Image.h"

namespace WEB {

namespace {

// A free function, because its result is needed for the base constructor, before any member of
// BoosterHUD exists.
BoosterHUDBase::Textures TexturesOf(int number)
{
    const auto& hud = *ZestrelGame::GamePlayResourcesInstance()->GamePlayHUD_WEB_ResourceGettersInstance();
    const std::shared_ptr<engine::Texture> pictures[] = {hud.ButterflyNetBooster_Texture(), hud.RakeBooster_Texture(),
                                                         hud.SeedsBooster_Texture(), hud.AnimalSprayBooster_Texture()};
    // The mask keeps the index within the four pictures: 3 gives the last one, 4 starts again at
    // the first.
    return {hud.BoosterBg_Texture(), pictures[number & 3], hud.BoosterLock_Texture(), hud.BoosterCounterBg_Texture(),
            hud.BoosterCounterBgWhenNoBoosters_Texture(), "boostersCounterFont_Web_"};
}

} // namespace

std::shared_ptr<BoosterHUD> BoosterHUD::Create(int number)
{
    return Make<BoosterHUD>(number);
}

BoosterHUD::BoosterHUD(Key, int number)
    : BoosterHUDBase(number, false, TexturesOf(number), "BoosterHUD(WEB)::ShakeBooster - called when is active")
{
    const auto& hud = *ZestrelGame::GamePlayResourcesInstance()->GamePlayHUD_WEB_ResourceGettersInstance();
    mBoosetHolderImage = ImageRoutines::NewDefaultImage(hud.BoosterHolder_Texture());
    mBoosterDarkLayerImage = ImageRoutines::NewDefaultImage(hud.BoosterDarkLayer_Texture());
    mBoosterDarkLayerImage->setVisible(false);
    // Added before AddImages, so that the base's images are drawn over the holder.
    mSprite->addChild(mBoosetHolderImage);
    AddImages();
    // The dark layer covers the picture or the lock but not the count.
    const auto& under = mBoosterEnabled ? mPicture : mLock;
    mSprite->addChildAt(mBoosterDarkLayerImage, mSprite->getChildIndex(under) + 1);
    mTapImages.push_back(mBoosetHolderImage);
    mTapImages.push_back(mBoosterDarkLayerImage);
}

// The dark layer's visibility doubles as the state IsDarkened reports. Delete releases the layer,
// so neither method may be called afterwards.
void BoosterHUD::SetTouchableState(bool touchable)
{
    BoosterHUDBase::SetTouchableState(touchable);
    mBoosterDarkLayerImage->setVisible(!touchable);
}

bool BoosterHUD::IsDarkened() const
{
    return mBoosterDarkLayerImage->visible();
}

void BoosterHUD::OnResize()
{
    const double w = Width();
    const double h = Height();
    // The holder's centre is the background's lower left corner.
    mBoosetHolderImage->setX(static_cast<float>(-w / 2));
    mBoosetHolderImage->setY(static_cast<float>(h / 2));
    // The counter goes 5 units in from the lower right corner: for an 80 by 80 background it is at
    // (35, 35) and the holder at (-40, 40).
    PlaceCounter(w / 2 - 5, h / 2 - 5);
}

void BoosterHUD::OnNormalizeCoords()
{
    NormalizeImages();
    CoordinatesNormalization::NormalizeCoords(mBoosetHolderImage);
    CoordinatesNormalization::NormalizeCoords(mBoosterDarkLayerImage);
}

void BoosterHUD::PrepareForLevelShowing()
{
    mSprite->setAlpha(0);
    // Takes the present x as the destination, so the button must already be in its final place. It
    // then waits 20 units to the right, fully transparent.
    mShowingDestX = X();
    X(mShowingDestX + 20);
}

void BoosterHUD::OnShowingLevel(std::function<void()> onComplete)
{
    // This easing runs a little past the target and comes back, which gives the button a small
    // bounce.
    ZestrelGame::GamePlayJuggler()
        ->tween(mSprite, ON_LEVEL_START_SHOW_TIME, engine::Transitions::EASE_OUT_BACK)
        ->animate("x", mShowingDestX)
        .fadeTo(1)
        .setOnComplete([this, done = std::move(onComplete)] {
            // Sets the exact end values before the callback, whatever rounding the tween leaves.
            X(mShowingDestX);
            mSprite->setAlpha(1);
            if (done)
                done();
        });
}

void BoosterHUD::Delete()
{
    // The base cleans up first, while the holder and the dark layer are still held here.
    BoosterHUDBase::Delete();
    mBoosetHolderImage.reset();
    mBoosterDarkLayerImage.reset();
}

} // namespace WEB
