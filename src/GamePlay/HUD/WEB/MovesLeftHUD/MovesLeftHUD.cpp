/*
 * Builds and places the web moves counter: a background, a title above it, raster digits in the
 * middle and a low-moves warning. The digits come from the base class; this class adds the
 * picture, the position and the reaction to added moves. The constructor measures the background
 * once, and OnResize later uses that size together with the current level's goal layout.
 */
#include "GamePlay/HUD/WEB/MovesLeftHUD/MovesLeftHUD.h"

#include "Common/Resources/GamePlayResourceGetters/GamePlayHUD_WEB_ResourceGetters.h"
#include "Common/Resources/GamePlayResources.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/RasterDigitText.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/HUD/HUDGoalLayout.h"
#include "GamePlay/HUD/HUDTitle.h"
#include "GamePlay/HUD/MovesLeft/MovesLeftCountWarningAnimation.h"
#include "ZestrelGame.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"

#include <cmath>

namespace WEB {

std::shared_ptr<MovesLeftHUD> MovesLeftHUD::Create()
{
    auto made = std::make_shared<MovesLeftHUD>(Key{});
    made->Register();
    return made;
}

MovesLeftHUD::MovesLeftHUD(Key)
{
    const auto& hud = *ZestrelGame::GamePlayResourcesInstance()->GamePlayHUD_WEB_ResourceGettersInstance();
    mSprite->setTouchable(false);
    mBackground = ImageRoutines::NewDefaultImage(hud.MovesLeftBg_Texture());
    mBackground->setX(-2);
    mWidth = mBackground->width();
    mHeight = mBackground->height();
    MakeDigits("movesLeftDigitsFont_WEB_", 0, 0);
    mTitle = HUDTitle::Make("HUD/movesLeft", 40, 16, 16, 0xFFFFFF, true, {HUDTitle::WebGlow()});
    mTitle->setX(-2);
    // Half the background up from the origin, half the title further, then 3 back down. A
    // background 40 high and a title 10 high give -20 - 5 + 3 = -22.
    mTitle->setY(static_cast<float>(-mHeight / 2 - mTitle->height() / 2 + 3));
    MakeWarning();
    mSprite->addChild(mBackground);
    mSprite->addChild(mTitle);
    mSprite->addChild(mDigits);
    mWarning->AddToParent(mSprite);
}

void MovesLeftHUD::AfterNumberUpdate()
{
    mDigits->NormalizeOnNextSync(true);
}

void MovesLeftHUD::OnResize()
{
    const HUDGoalLayout goal = HUDGoalLayout::FromCurrentLevel();
    const int k = goal.resourceKinds;
    double x = 21 + mWidth / 2;
    double y = 95 + mHeight / 2 + 13;
    // Three kinds of resource lower the counter by 19, four by 38, making room for the goal
    // display.
    if (k >= 3)
        y += 19.0 * (k - 2);
    if (k >= 4)
        x = 19 + mWidth / 2;
    // A pattern goal sets y afresh, dropping any shift added for the resource kinds; x keeps its
    // value from above.
    if (goal.patterns)
        y = 95 + mHeight / 2 + 18;
    mSprite->setX(static_cast<float>(x));
    mSprite->setY(static_cast<float>(y));
    TextFieldRoutines::RedrawTextField(mTitle);
    mWarning->OnResize();
}

void MovesLeftHUD::OnNormalizeCoords()
{
    CoordinatesNormalization::NormalizeCoords(mSprite);
    CoordinatesNormalization::NormalizeCoords(mBackground);
    CoordinatesNormalization::NormalizeCoords(mTitle);
    mWarning->OnNormalizeCoords();
}

void MovesLeftHUD::VisuallyAddMoves(int count, std::function<void()> onComplete)
{
    FloatText(count, mSprite->localToGlobal(engine::Point(0, 0)), 0, -2);
    // The warning's digit animation ends before Pulse takes over the same digits. Pulse then owns
    // onComplete.
    mWarning->TerminateRasterDigitTextAnimation();
    Pulse(mDigits, std::move(onComplete));
}

void MovesLeftHUD::OnShowingLevel(std::function<void()> onComplete)
{
    if (onComplete)
        onComplete();
}

} // namespace WEB
