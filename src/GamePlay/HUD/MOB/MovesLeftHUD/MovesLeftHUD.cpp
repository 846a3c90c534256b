/*
 * Builds the phone's moves counter, keeps it in the top-left corner and animates its entry and the
 * adding of moves. UpdateLayout is the one source of the resting place, and the entry works from
 * it: OnShowingLevel lays out, remembers the place, moves the counter to its start and tweens it
 * back. The digits, the warning, the pulse and the floating text come from helpers that are called
 * here but belong to the base class.
 */
#include "GamePlay/HUD/MOB/MovesLeftHUD/MovesLeftHUD.h"

#include "Common/GameOptions/VisibleStage.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayHUD_MOB_ResourceGetters.h"
#include "Common/Resources/GamePlayResources.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/RasterDigitText.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/HUD/HUDTitle.h"
#include "GamePlay/HUD/MovesLeft/MovesLeftCountWarningAnimation.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/anim/Transitions.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"

namespace MOB {

std::shared_ptr<MovesLeftHUD> MovesLeftHUD::Create()
{
    // Register runs on the finished object, when a shared_ptr already owns it, and not from within
    // the constructor.
    auto made = std::make_shared<MovesLeftHUD>(Key{});
    made->Register();
    return made;
}

MovesLeftHUD::MovesLeftHUD(Key)
{
    const auto& hud = *ZestrelGame::GamePlayResourcesInstance()->GamePlayHUD_MOB_ResourceGettersInstance();
    mSprite->setTouchable(false);
    mBackground = ImageRoutines::NewDefaultImage(hud.MovesLeftBk_Texture());
    MakeDigits("movesLeftDigitsFont_Mob_", 0, 7);
    // The filter sizes are given for a scale of 1 and multiplied by the actual one. At a scale of
    // 2 the shadow lies 1.2 away and the glow blurs by 2.4.
    const auto scale = static_cast<float>(CoordinatesNormalization::ScaleFactor());
    engine::DropShadowFilter shadow;
    shadow.distance = 0.6f * scale;
    shadow.angleDegrees = 45;
    shadow.color = 0x000000;
    shadow.blurX = shadow.blurY = 0;
    shadow.inner = true;
    engine::GlowFilter glow;
    glow.color = 0xE6B042;
    glow.blurX = glow.blurY = 1.2f * scale;
    glow.strength = 500 * scale;
    mTitle = HUDTitle::Make("HUD/movesLeft", 50, 23, 16, 0x74380B, false, {shadow, glow});
    mTitle->setY(-14);
    MakeWarning();
    // Later children draw over earlier ones, so the background has to be added first.
    mSprite->addChild(mBackground);
    mSprite->addChild(mDigits);
    mSprite->addChild(mTitle);
    mWarning->AddToParent(mSprite);
}

void MovesLeftHUD::UpdateLayout()
{
    // Half the background's size is added because the sprite's origin is its centre: a background
    // 100 wide puts x at 52 and leaves 2 units to the edge.
    mSprite->setX(2 + mBackground->width() / 2);
    mSprite->setY(2 + mBackground->height() / 2);
}

void MovesLeftHUD::OnResize()
{
    UpdateLayout();
    mWarning->OnResize();
}

void MovesLeftHUD::OnNormalizeCoords()
{
    CoordinatesNormalization::NormalizeCoords(mSprite);
    CoordinatesNormalization::NormalizeCoords(mBackground);
    CoordinatesNormalization::NormalizeCoords(mDigits);
    CoordinatesNormalization::NormalizeCoords(mTitle);
    mWarning->OnNormalizeCoords();
}

void MovesLeftHUD::VisuallyAddMoves(int count, std::function<void()> onComplete)
{
    FloatText(count, mSprite->localToGlobal(engine::Point(0, 0)), 2, 0);
    mWarning->TerminateRasterDigitTextAnimation();
    // The callback goes to the pulse, so the caller hears back from that and not from the floating
    // number.
    Pulse(mSprite, std::move(onComplete));
}

void MovesLeftHUD::PrepareForLevelShowing()
{
    // Portrait shifts y relative to its current value, so without a fresh layout a second call
    // would push the counter down further. With a height of 60 and a resting y of 32, landscape
    // starts at -30 and portrait at 92.
    UpdateLayout();
    if (VisibleStage::IsLandscape())
        mSprite->setY(-mSprite->height() / 2);
    else
        mSprite->setY(mSprite->y() + mSprite->height());
    mSprite->setAlpha(0);
}

void MovesLeftHUD::OnShowingLevel(std::function<void()> onComplete)
{
    // The target has to be read between the layout and PrepareForLevelShowing, which moves the
    // sprite away; read later, it would equal the start and nothing would slide. The game-play
    // clock must exist by now.
    UpdateLayout();
    const float x = mSprite->x();
    const float y = mSprite->y();
    PrepareForLevelShowing();
    ZestrelGame::GamePlayJuggler()
        ->tween(mSprite, ON_LEVEL_START_SHOW_TIME, engine::Transitions::EASE_IN_OUT)
        ->moveTo(x, y)
        .fadeTo(1)
        .setOnComplete(std::move(onComplete));
}

} // namespace MOB
