/*
 * Draws the web score bar and keeps its fill, stars and digits in step with the current level's
 * score. UpdateHUD reads the score afresh and, on a change, arms a pop that advanceTime plays out
 * on clock ticks. UpdateLayout sets the fixed positions and ends in UpdateHUD, so a resize also
 * refreshes the score. The star marks and bursts come from ScoreBarCore, which calls back here for
 * the lit picture and the burst offsets. Where ForcedWinAllowed agrees, taps on the first star are
 * counted as well.
 */
#include "GamePlay/HUD/WEB/ScoreBarHUD/ScoreBarHUD.h"

#include "Common/Constants/CommonConstants.h"
#include "Common/GameOptions/StartParams.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayHUD_WEB_ResourceGetters.h"
#include "Common/Resources/GamePlayResources.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/RasterDigitText.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/HUD/HUDTitle.h"
#include "GamePlay/HUD/StarReachedFX/StarReachedFX.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelExitHandler/LevelExitHandler.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/anim/Transitions.h"
#include "engine/display/Image.h"
#include "engine/input/TouchEvent.h"
#include "engine/text/TextField.h"

#include <algorithm>
#include <cmath>

namespace WEB {

namespace {

// Added to the middle of each star's picture to get its pivot. A pivot moved 2 to the left makes
// the picture sit 2 further right of its mark.
constexpr std::array<double, ScoreBarCore::STARS> PIVOT_X_SHIFT = {-2, -1, 0};
constexpr std::array<std::array<double, 2>, ScoreBarCore::STARS> BURST_OFFSETS = {{{-3, 0}, {-2.5, 0}, {0, -1}}};
// Counting restarts far below zero after a forced win.
constexpr int AFTER_FORCED_WIN = -99;

} // namespace

std::shared_ptr<ScoreBarHUD> ScoreBarHUD::Create()
{
    auto made = std::make_shared<ScoreBarHUD>(Key{});
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->add(made);
    // This must follow make_shared: ListenToFirstStar calls shared_from_this, which throws while
    // the constructor is still running.
    if (ForcedWinAllowed())
        made->ListenToFirstStar();
    return made;
}

bool ScoreBarHUD::ForcedWinAllowed()
{
    // A page parameter alone must never unlock it: the result would reach the server.
    return CommonConstants::DEVELOPER_BUILD && (StartParams::IsTesting() || StartParams::IsLocalBuild());
}

ScoreBarHUD::ScoreBarHUD(Key)
{
    const auto& hud = *ZestrelGame::GamePlayResourcesInstance()->GamePlayHUD_WEB_ResourceGettersInstance();
    mBackground = ImageRoutines::NewDefaultImage(hud.ScoreBarBg_Texture(), false);
    MakeParts(hud.ScoreBarProgress_Texture(),
        {StarTextures{hud.ScoreBarOneStar_Texture(0), hud.ScoreBarOneStar_Texture(1), hud.ScoreBarOneStar_Texture(2)},
            StarTextures{hud.ScoreBarTwoStar_Texture(0), hud.ScoreBarTwoStar_Texture(1), hud.ScoreBarTwoStar_Texture(2)},
            StarTextures{hud.ScoreBarThreeStar_Texture(0), hud.ScoreBarThreeStar_Texture(1), hud.ScoreBarThreeStar_Texture(2)}});
    mFill->setX(1);
    mFill->setY(1);
    mDigits = std::make_shared<RasterDigitText>(UtilFunctions::GetTexturesVectorFromResources(0, 9, "scoreDigitsFont_Web_"));
    mDigits->kerning(2);
    mDigits->setTouchable(false);
    mTitle = HUDTitle::Make("HUD/score", 43, 16, 14, 0xFFFFFF, false, {HUDTitle::WebGlow()});

    mSprite->addChild(mBackground);
    mSprite->addChild(mFill);
    for (int n = 0; n < STARS; ++n) {
        const auto& white = mWhiteStars[Index(n)];
        // Both pictures of a star get one pivot, measured on the white one, so they stay aligned
        // on the mark. For a white star 20 wide and 20 high, star 0 pivots at (8, 15) and star 2
        // at (10, 15).
        const double px = white->width() / 2 + PIVOT_X_SHIFT[Index(n)];
        const double py = white->height() - 5;
        // The white picture is added second and so lies over the star itself.
        for (const auto& image : {mStars[Index(n)], white}) {
            CoordinatesNormalization::SetNormalizedPivot(*image, px, py);
            mSprite->addChild(image);
        }
    }
    mSprite->addChild(mDigits);
    mSprite->addChild(mTitle);
    for (const auto& burst : mBursts)
        burst->AddToParent(mSprite);
}

std::array<double, 2> ScoreBarHUD::BurstOffset(int n) const
{
    return BURST_OFFSETS[Index(n)];
}

void ScoreBarHUD::ShowLit(int n)
{
    // Only the picture changes: the lit star keeps the unlit one's size.
    mStars[Index(n)]->setTexture(mStarTextures[Index(n)].lit);
}

void ScoreBarHUD::UpdateHUD()
{
    const ScoreBarMath math = ScoreBarMath::FromCurrentLevel();
    // Only a changed score starts the pop, so repeated updates with the same score leave a running
    // one alone. mLastScore begins at 0, hence a first update at 0 doesn't pop.
    if (math.score != mLastScore)
        mScoreTextScaleTime = 1;
    mDigits->setText(std::to_string(math.score));
    // The text's size varies with its digits, so the pivot is taken again after every setText.
    // That keeps the number centred on its place and makes the pop grow from its middle.
    mDigits->setPivotX(mDigits->width() / 2);
    mDigits->setPivotY(mDigits->height() / 2);
    mDigits->NormalizeOnNextSync(true);
    SetProgressPercents(math.GetOutsidePercents());
    UpdateStars(math);
    mLastScore = math.score;
}

void ScoreBarHUD::UpdateLayout()
{
    mProgressY = 1;
    // The fill goes back to full scale before its height is read below as the longest progress.
    // Measuring it while shortened would shrink the whole bar.
    mFill->setScaleY(1);
    mFill->setX(1);
    mFill->setY(1);
    mDigits->setX(32);
    mDigits->setY(18);
    mTitle->setX(34);
    mTitle->setY(6);
    mMaxProgressLength = mFill->height();
    // The marks line up on the fill's vertical middle line; the level-show methods pass the same
    // x, so the stars arrive where the layout puts them.
    PlaceStarsOnMarks(ScoreBarMath::FromCurrentLevel(), mFill->x() + mFill->width() / 2);
    mSprite->setX(4);
    mSprite->setY(24);
    UpdateHUD();
}

void ScoreBarHUD::OnResize()
{
    UpdateLayout();
    TextFieldRoutines::RedrawTextField(mTitle);
    for (const auto& burst : mBursts)
        burst->OnResize();
}

void ScoreBarHUD::OnNormalizeCoords()
{
    CoordinatesNormalization::NormalizeCoords(mSprite);
    CoordinatesNormalization::NormalizeCoords(mBackground);
    CoordinatesNormalization::NormalizeCoords(mFill);
    for (int n = 0; n < STARS; ++n) {
        CoordinatesNormalization::NormalizeCoords(mStars[Index(n)]);
        CoordinatesNormalization::NormalizeCoords(mWhiteStars[Index(n)]);
    }
    CoordinatesNormalization::NormalizeCoords(mTitle);
    for (const auto& burst : mBursts)
        burst->OnNormalizeCoords();
}

void ScoreBarHUD::PrepareForLevelShowing()
{
    PrepareStarsEntry(ScoreBarMath::FromCurrentLevel(), mFill->x() + mFill->width() / 2, 0);
}

void ScoreBarHUD::OnShowingLevel(std::function<void()> onComplete)
{
    TweenStarsIn(ScoreBarMath::FromCurrentLevel(), mFill->x() + mFill->width() / 2, std::move(onComplete));
}

void ScoreBarHUD::advanceTime(double dt)
{
    if (mScoreTextScaleTime <= 0)
        return;
    // The time runs from 1 to 0 at double speed, so a pop lasts half a second: a tick of 0.1 takes
    // 1 to 0.8. The clamp lets the last step ease from exactly 0 before the early return above
    // takes over.
    mScoreTextScaleTime = std::max(0.0, mScoreTextScaleTime - 2 * dt);
    mDigits->setScale(static_cast<float>(1 + engine::Transitions::easeIn(mScoreTextScaleTime)));
}

void ScoreBarHUD::ListenToFirstStar()
{
    const auto& star = mStars[0];
    star->setTouchable(true);
    // The star holds this listener, so strong pointers in the capture would form a cycle that
    // keeps the star and the bar alive. Both are locked on each event instead.
    std::weak_ptr<ScoreBarHUD> weak = std::static_pointer_cast<ScoreBarHUD>(shared_from_this());
    std::weak_ptr<engine::Image> weakStar = star;
    mFirstStarListener = star->addEventListener(engine::Event::TOUCH, [weak, weakStar](engine::Event& event) {
        const auto self = weak.lock();
        const auto target = weakStar.lock();
        if (self && target && static_cast<engine::TouchEvent&>(event).getTouch(*target, engine::TouchPhase::Began))
            self->OnFirstStarTouched();
    });
}

void ScoreBarHUD::OnFirstStarTouched()
{
    ++mFirstStarTouchesCount;
    if (mFirstStarTouchesCount < FORCE_WIN_TAPS)
        return;
    // The sixth tap gets here. From -99 another 105 taps are needed to reach 6 again, so further
    // tapping doesn't ask for a second win at once.
    mFirstStarTouchesCount = AFTER_FORCED_WIN;
    if (const auto exit = GamePlay::LevelExitHandlerInstance())
        exit->ForceLevelWin();
}

void ScoreBarHUD::Delete()
{
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->remove(this);
    // The listener goes while the star still exists, that is, before DeleteParts. Id 0 means none
    // is attached, and zeroing it afterwards keeps a repeated call from removing it twice.
    if (mFirstStarListener != 0 && mStars[0])
        mStars[0]->removeEventListener(engine::Event::TOUCH, mFirstStarListener);
    mFirstStarListener = 0;
    DeleteParts();
    DisposeSprite();
}

} // namespace WEB
