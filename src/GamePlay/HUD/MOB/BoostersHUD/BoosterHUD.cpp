/*
 * Supplies the phone's look and entry movement for a booster button, whose common behaviour comes
 * from the base class. The number picks the picture, and the rest of the textures are the same for
 * every button. For the entry, the transition line must be set first; preparing then puts the
 * button at its start, and showing moves it to its end.
 */
#include "GamePlay/HUD/MOB/BoostersHUD/BoosterHUD.h"

#include "Common/GameOptions/VisibleStage.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayHUD_MOB_ResourceGetters.h"
#include "Common/Resources/GamePlayResources.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/anim/Transitions.h"
#include "engine/display/Image.h"

namespace MOB {

namespace {

BoosterHUDBase::Textures TexturesOf(int number)
{
    const auto& hud = *ZestrelGame::GamePlayResourcesInstance()->GamePlayHUD_MOB_ResourceGettersInstance();
    const std::shared_ptr<engine::Texture> pictures[] = {hud.ButterflyNetBooster_Texture(), hud.RakeBooster_Texture(),
                                                         hud.SeedsBooster_Texture(), hud.AnimalSprayBooster_Texture()};
    // The mask keeps the index within the four pictures whatever the number: 5 gives 1, the same
    // picture as number 1.
    return {hud.BoosterBk_Texture(), pictures[number & 3], hud.BoosterLock_Texture(), hud.BoosterCounterBk_Texture(),
            hud.BoosterCounterBkWhenNoBoosters_Texture(), "boostersCounterFont_Mob_"};
}

} // namespace

std::shared_ptr<BoosterHUD> BoosterHUD::Create(int number)
{
    return Make<BoosterHUD>(number);
}

BoosterHUD::BoosterHUD(Key, int number)
    : BoosterHUDBase(number, true, TexturesOf(number), "BoosterHUD(MOB)::ShakeBooster - called when is active")
{
    AddImages();
}

void BoosterHUD::SetLevelShowTransitionLine(double xFrom, double yFrom, double xTo, double yTo)
{
    mOnLevelShowTransition.SetTo(xFrom, yFrom, xTo, yTo);
}

void BoosterHUD::OnResize()
{
    // Offsets count from the button's centre. For a button of 60 by 60 the counter goes to (-26,
    // 26) in landscape and to (-26, -26) in portrait.
    const double w = Width();
    const double h = Height();
    // Near the lower left corner in landscape, the upper left one in portrait.
    PlaceCounter(-w / 2 + 4, VisibleStage::IsLandscape() ? h / 2 - 4 : -h / 2 + 4);
}

void BoosterHUD::OnNormalizeCoords()
{
    NormalizeImages();
}

void BoosterHUD::PrepareForLevelShowing()
{
    // The jump to the start is not seen, because the button is made fully transparent in the same
    // call.
    X(mOnLevelShowTransition.xFrom);
    Y(mOnLevelShowTransition.yFrom);
    mSprite->setAlpha(0);
}

void BoosterHUD::OnShowingLevel(std::function<void()> onComplete)
{
    // Movement and fade share one tween, so they end together and the callback comes once for
    // both.
    ZestrelGame::GamePlayJuggler()
        ->tween(mSprite, ON_LEVEL_START_SHOW_TIME, engine::Transitions::EASE_IN_OUT)
        ->moveTo(mOnLevelShowTransition.xTo, mOnLevelShowTransition.yTo)
        .fadeTo(1)
        .setOnComplete(std::move(onComplete));
}

} // namespace MOB
