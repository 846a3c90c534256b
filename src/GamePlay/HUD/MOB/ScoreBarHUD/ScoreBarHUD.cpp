/*
 * Shows the score as digits on a counter and as a fill with a cap and three stars. The bar is laid
 * out once, upright, in the sprite's own coordinates; portrait turns the whole sprite a quarter
 * turn and turns the counter and digits back so they stay readable. UpdateLayout sets the
 * full-size geometry that UpdateHUD then scales to the current score, so a layout ends with
 * UpdateHUD. The score figures are read afresh from the current level at each step, and
 * ScoreBarCore supplies the fill, stars and bursts.
 */
#include "GamePlay/HUD/MOB/ScoreBarHUD/ScoreBarHUD.h"

#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/GameOptions/VisibleStage.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayHUD_MOB_ResourceGetters.h"
#include "Common/Resources/GamePlayResources.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/RasterDigitText.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/HUD/StarReachedFX/StarReachedFX.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/anim/Transitions.h"
#include "engine/display/Image.h"

#include <numbers>

namespace MOB {

namespace {

// Display objects turn in radians, whereas the bursts' Rotate is given degrees, hence the -90 in
// UpdateLayout.
constexpr float QUARTER_TURN = static_cast<float>(std::numbers::pi / 2);

} // namespace

ScoreBarHUD::ScoreBarHUD()
{
    const auto& hud = *ZestrelGame::GamePlayResourcesInstance()->GamePlayHUD_MOB_ResourceGettersInstance();
    mSprite->setTouchable(false);
    mCounterBackground = ImageRoutines::NewDefaultImage(hud.ScoreCounterBk_Texture());
    mBackground = ImageRoutines::NewDefaultImage(hud.ScoreBarProgressBk_Texture(), false);
    const StarTextures star{hud.ScoreBarStar_Texture(0), hud.ScoreBarStar_Texture(1), hud.ScoreBarStar_Texture(2)};
    MakeParts(hud.ScoreBarProgress_Texture(), {star, star, star});
    mCap = ImageRoutines::NewDefaultImage(hud.ScoreBarProgressCap_Texture(), false);
    // Taken while the cap still has its natural size, because UpdateHUD later squeezes it and
    // needs this as the upper limit.
    mProgressCapHeight = mCap->height();
    mCap->setPivotX(mCap->width() / 2);
    mCap->setPivotY(2);
    // The first star's centre serves as the pivot for every star, coloured and white, so each pair
    // shares one centre.
    mStarPivotX = mStars[0]->width() / 2;
    mStarPivotY = mStars[0]->height() / 2;
    mDigits = std::make_shared<RasterDigitText>(UtilFunctions::GetTexturesVectorFromResources(0, 9, "scoreDigitsFont_Mob_"));
    mDigits->kerning(3);
    mDigits->setTouchable(false);

    mSprite->addChild(mCounterBackground);
    mSprite->addChild(mBackground);
    mSprite->addChild(mFill);
    mSprite->addChild(mCap);
    // Each white star is added right after its own star and so lies over it. The digits and the
    // bursts follow, above all stars.
    for (int n = 0; n < STARS; ++n) {
        for (const auto& image : {mStars[Index(n)], mWhiteStars[Index(n)]}) {
            CoordinatesNormalization::SetNormalizedPivot(*image, mStarPivotX, mStarPivotY);
            mSprite->addChild(image);
        }
    }
    mSprite->addChild(mDigits);
    for (const auto& burst : mBursts)
        burst->AddToParent(mSprite);
}

void ScoreBarHUD::UpdateHUD()
{
    const ScoreBarMath math = ScoreBarMath::FromCurrentLevel();
    mDigits->setText(std::to_string(math.score));
    // The pivot is set again after each text change, since going from 999 to 1000 widens the
    // digits and would otherwise push them off the counter's centre.
    mDigits->setPivotX(mDigits->width() / 2);
    mDigits->setPivotY(mDigits->height() / 2);
    const double top = SetProgressPercents(math.GetOutsidePercents());
    // The share is a fraction here, and the cap may not be longer than the fill. With a full
    // length of 200 and a share of 0.02 the fill is 4 long, so a cap of 10 is squeezed to 4; at
    // 0.5 it keeps its 10.
    const double length = mMaxProgressLength * math.GetOutsidePercents();
    mCap->setY(static_cast<float>(top));
    mCap->setHeight(static_cast<float>(length < mProgressCapHeight ? length : mProgressCapHeight));
    UpdateStars(math);
}

void ScoreBarHUD::ShowLit(int n)
{
    SetStarTexture(n, mStarTextures[Index(n)].lit);
}

void ScoreBarHUD::SetStarTexture(int n, const std::shared_ptr<engine::Texture>& texture)
{
    // The order matters: the image takes the new texture's size, then gets the shared pivot again,
    // so a swap between lit and unlit leaves the star centred on its mark.
    auto& star = *mStars[Index(n)];
    star.setTexture(texture);
    star.readjustSize();
    CoordinatesNormalization::SetNormalizedPivot(star, mStarPivotX, mStarPivotY);
}

double ScoreBarHUD::StarsX() const
{
    // The middle line of the fill, in the sprite's own coordinates; the stars are lined up on it
    // in both orientations.
    return mFill->x() + mFill->width() / 2;
}

void ScoreBarHUD::UpdateProgressStarsLayout()
{
    // A layout during the entry, for example after a resize, would put the stars on their marks in
    // the middle of their movement.
    if (mIsInLevelShowing)
        return;
    const auto parameters = ZestrelGame::GamePlayParametersInstance();
    // Without level parameters no star counts as earned. With 2 earned, stars 0 and 1 are lit and
    // star 2 is not.
    const int earned = parameters ? parameters->StarsEarned() : 0;
    for (int n = 0; n < STARS; ++n)
        SetStarTexture(n, earned > n ? mStarTextures[Index(n)].lit : mStarTextures[Index(n)].unlit);
    PlaceStarsOnMarks(ScoreBarMath::FromCurrentLevel(), StarsX());
}

void ScoreBarHUD::UpdateLayout()
{
    mBackground->readjustSize();
    mProgressY = 7.5;
    // The fill goes back to full size before its height is taken below as the maximum length.
    // Measuring it while it shows partial progress would make the bar shorter with each layout.
    mFill->readjustSize();
    mFill->setScaleY(1);
    mFill->setY(static_cast<float>(mProgressY));
    mCap->readjustSize();
    mCap->setY(static_cast<float>(mProgressY));
    mFill->setX((mBackground->width() - mFill->width()) / 2 - 0.5f);
    mCap->setX(mFill->x() + mFill->width() / 2);
    mMaxProgressLength = mFill->height();
    UpdateProgressStarsLayout();

    const bool landscape = VisibleStage::IsLandscape();
    for (const auto& burst : mBursts)
        burst->Rotate(landscape ? 0 : -90);
    for (const auto& white : mWhiteStars) {
        white->readjustSize();
        CoordinatesNormalization::SetNormalizedPivot(*white, mStarPivotX, mStarPivotY);
    }
    if (landscape) {
        mSprite->setRotation(0);
        mSprite->setX(1);
        mSprite->setY(static_cast<float>(VisibleStage::Height()) - mBackground->height() - 1);
    } else {
        // After this turn the sprite's y axis points left on the screen and its x axis points
        // down. The origin therefore goes to the right end of the top edge, the bar stretches left
        // from it, and a fill that rises in landscape grows to the right.
        mSprite->setRotation(QUARTER_TURN);
        mSprite->setX(static_cast<float>(VisibleStage::Width()) - 1);
        mSprite->setY(1);
    }
    mCounterBackground->setRotation(landscape ? 0 : -QUARTER_TURN);
    const float w = landscape ? mCounterBackground->width() : mCounterBackground->height();
    const float h = landscape ? mCounterBackground->height() : mCounterBackground->width();
    if (landscape) {
        mCounterBackground->setX(w / 2);
        mCounterBackground->setY(-h / 2 + 4);
    } else {
        // These are turned coordinates: x = 61 means 61 units down the screen from the sprite's
        // origin, and a y beyond the background's height puts the counter past the left end of the
        // bar.
        mCounterBackground->setX(61);
        mCounterBackground->setY(mBackground->height() + h / 2 + 14);
    }
    mDigits->setRotation(mCounterBackground->rotation());
    mDigits->setX(mCounterBackground->x() - 1);
    mDigits->setY(mCounterBackground->y());
    // The fill and cap were reset to full size above, so the current progress has to be applied
    // again.
    UpdateHUD();
}

void ScoreBarHUD::OnResize()
{
    UpdateLayout();
}

void ScoreBarHUD::OnNormalizeCoords()
{
    CoordinatesNormalization::NormalizeCoords(mSprite);
    for (const auto& image : {mBackground, mFill, mCap})
        CoordinatesNormalization::NormalizeCoords(image);
    for (int n = 0; n < STARS; ++n) {
        CoordinatesNormalization::NormalizeCoords(mStars[Index(n)]);
        CoordinatesNormalization::NormalizeCoords(mWhiteStars[Index(n)]);
    }
    CoordinatesNormalization::NormalizeCoords(mDigits);
    for (const auto& burst : mBursts)
        burst->OnNormalizeCoords();
}

void ScoreBarHUD::PrepareForLevelShowing()
{
    // One coordinate is moved off the screen, x in landscape and y in portrait. The other keeps
    // what UpdateLayout gave it, so the layout must have run before.
    if (VisibleStage::IsLandscape())
        mSprite->setX(-mSprite->width() / 2);
    else
        mSprite->setY(-mSprite->width() / 2);
    mSprite->setAlpha(0);
    PrepareStarsEntry(ScoreBarMath::FromCurrentLevel(), StarsX(), 0.3);
}

void ScoreBarHUD::OnShowingLevel(std::function<void()> onComplete)
{
    UpdateLayout();
    // Remembered before PrepareForLevelShowing moves the sprite away, since this is where the
    // tween must end.
    const float targetX = mSprite->x();
    const float targetY = mSprite->y();
    PrepareForLevelShowing();
    const auto clock = ZestrelGame::GamePlayJuggler();
    clock->tween(mSprite, ON_LEVEL_START_SHOW_TIME, engine::Transitions::EASE_IN_OUT)
        ->moveTo(targetX, targetY)
        .fadeTo(1)
        .setOnComplete([this, done = std::move(onComplete)]() mutable {
            // The stars come in once the bar has arrived, with the score figures read again at
            // that moment. The caller's callback is passed on to them, so it is not called at the
            // end of the slide.
            TweenStarsIn(ScoreBarMath::FromCurrentLevel(), StarsX(), std::move(done));
        });
}

void ScoreBarHUD::Delete()
{
    // The entry tween's callback holds a bare this, so the tween has to go before the parts and
    // the sprite do.
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->removeTweens(mSprite);
    DeleteParts();
    DisposeSprite();
}

} // namespace MOB
