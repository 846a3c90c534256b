/*
 * Builds the web HUD from two layers, the bushes strip and the sliding board, and spreads its
 * parts over them. Updates, resizing and coordinate normalization are passed on to the parts
 * through mParts. For the level intro, PrepareForLevelShowing moves the board out to the left and
 * OnShowingLevel slides it back; the parts start their own intro once the board has arrived.
 */
#include "GamePlay/HUD/WEB/BackGround/BackGroundHUD.h"

#include "Common/GameOptions/VisibleStage.h"
#include "Common/Interfaces/HUD/IBoostersHUD.h"
#include "Common/Interfaces/HUD/IGoalsHUD.h"
#include "Common/Interfaces/HUD/IMovesLeftHUD.h"
#include "Common/Interfaces/HUD/IScoreBarHUD.h"
#include "Common/Interfaces/HUD/ISettingsHUD.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayHUD_WEB_ResourceGetters.h"
#include "Common/Resources/GamePlayResources.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/ImageRoutines.h"
#include "GamePlay/HUD/GoalsHUD.h"
#include "GamePlay/HUD/HUDGoalLayout.h"
#include "GamePlay/HUD/WEB/BoostersHUD/BoostersHUD.h"
#include "GamePlay/HUD/WEB/MovesLeftHUD/MovesLeftHUD.h"
#include "GamePlay/HUD/WEB/ScoreBarHUD/ScoreBarHUD.h"
#include "GamePlay/HUD/WEB/SettingsHUD/SettingsHUD.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/anim/Transitions.h"
#include "engine/display/Image.h"

namespace WEB {

BackGroundHUD::BackGroundHUD()
    : mBushesSprite(std::make_shared<engine::DisplayObjectContainer>())
    , mOtherSprite(std::make_shared<engine::DisplayObjectContainer>())
{
    const auto& hud = *ZestrelGame::GamePlayResourcesInstance()->GamePlayHUD_WEB_ResourceGettersInstance();
    mSprite->addChild(mBushesSprite);
    mSprite->addChild(mOtherSprite);
    mBushesImage = ImageRoutines::NewDefaultImage(hud.HUDBgBushes_Texture(), false);
    mOtherSprite->addChild(mBushesImage);

    const auto stageWidth = static_cast<float>(VisibleStage::Width());
    float shift = 0;
    for (const auto& texture : {hud.GamePlayBushes01_Texture(), hud.GamePlayBushes02_Texture()}) {
        for (int i = 0; i < BUSHES_PER_ROW; ++i) {
            auto bush = ImageRoutines::NewDefaultImage(texture, false);
            bush->setPivotX(bush->width() / 2);
            // A fifth of each bush rises above the top edge.
            bush->setPivotY(0.2f * bush->height());
            // Spreads a row from edge to edge: with a stage 900 wide the ten bushes stand 100
            // apart, the first centred on 0 and the last on 900, before the shift is added.
            bush->setX(static_cast<float>(i) / (BUSHES_PER_ROW - 1) * stageWidth + shift);
            mBushesSprite->addChild(bush);
            mBushesBarImages.push_back(bush);
        }
        // The second row stands between the first row's bushes.
        shift = mBushesBarImages.front()->width() - 10;
    }

    mBackGroundImage = ImageRoutines::NewDefaultImage(hud.HUDBg_Texture(), false);
    const HUDGoalLayout goal = HUDGoalLayout::FromCurrentLevel();
    // Makes room for the goals: four resource kinds add (4 - 2) * 20 = 40 to the height. With up
    // to two kinds, patterns add 5; with more, they add nothing extra.
    float taller = 0;
    if (goal.resourceKinds > 2)
        taller = static_cast<float>(goal.resourceKinds - 2) * 20;
    else if (goal.patterns)
        taller = 5;
    mBackGroundImage->setHeight(mBackGroundImage->height() + taller);
    mOtherSprite->addChild(mBackGroundImage);

    // The settings must stay the first part added, since the loop below puts the first one on the
    // bushes and the others on the board.
    mParts.Add(std::make_shared<SettingsHUD>());
    mParts.Add(std::make_shared<GoalsHUD>(false));
    mParts.Add(MovesLeftHUD::Create());
    mParts.Add(BoostersHUD::Create());
    mParts.Add(ScoreBarHUD::Create());
    bool first = true;
    for (const auto& part : mParts.Parts()) {
        part->AddToParent(first ? mBushesSprite : mOtherSprite);
        first = false;
    }
}

std::shared_ptr<IMovesLeftHUD> BackGroundHUD::MovesLeftHUDInstance() const { return mParts.First<IMovesLeftHUD>(); }
std::shared_ptr<IBoostersHUD> BackGroundHUD::BoostersHUDInstance() const { return mParts.First<IBoostersHUD>(); }
std::shared_ptr<IGoalsHUD> BackGroundHUD::GoalsHUDInstance() const { return mParts.First<IGoalsHUD>(); }
std::shared_ptr<IScoreBarHUD> BackGroundHUD::ScoreBarHUDInstance() const { return mParts.First<IScoreBarHUD>(); }
std::shared_ptr<ISettingsHUD> BackGroundHUD::SettingsHUDInstance() const { return mParts.First<ISettingsHUD>(); }

void BackGroundHUD::UpdateHUD()
{
    mParts.UpdateHUD();
}

// Sets the resting places, including the board's x of 5, which overwrites any slide position.
void BackGroundHUD::LayoutImages()
{
    mOtherSprite->setX(5);
    mOtherSprite->setY(30);
    mBackGroundImage->setX(0);
    mBackGroundImage->setY(20);
    mBushesImage->setX(mBackGroundImage->width() / 2 - mBushesImage->width() / 2);
    // The lower edge of the bushes reaches 3 units below the board's top. The board was added
    // later and so covers that overlap.
    mBushesImage->setY(mBackGroundImage->y() - mBushesImage->height() + 3);
}

void BackGroundHUD::OnResize()
{
    LayoutImages();
    mParts.OnResize();
}

void BackGroundHUD::OnNormalizeCoords()
{
    CoordinatesNormalization::NormalizeCoords(mOtherSprite);
    CoordinatesNormalization::NormalizeCoords(mBackGroundImage);
    mParts.OnNormalizeCoords();
}

void BackGroundHUD::PrepareForLevelShowing()
{
    mParts.PrepareForLevelShowing();
    // Moves the board left by its full width, measured after the parts have prepared themselves.
    mOtherSprite->setX(-mOtherSprite->width());
}

void BackGroundHUD::OnShowingLevel(std::function<void()> onComplete)
{
    // LayoutImages is used to find the target, but it also moves the board there. The start is
    // therefore saved first and put back afterwards: a board 300 wide slides from -300 to 5.
    const float start = mOtherSprite->x();
    LayoutImages();
    const float target = mOtherSprite->x();
    mOtherSprite->setX(start);
    ZestrelGame::GamePlayJuggler()
        ->tween(mOtherSprite, SLIDE_TIME, engine::Transitions::EASE_OUT)
        ->animate("x", target)
        .setOnComplete([this, done = std::move(onComplete)]() mutable { mParts.OnShowingLevel(std::move(done)); });
}

void BackGroundHUD::Delete()
{
    // The slide's completion handler uses this object, so the tween has to go before the parts are
    // deleted.
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->removeTweens(mOtherSprite);
    // The parts are deleted while their parent sprites still exist; the layers are emptied after
    // that.
    mParts.Delete();
    mBushesBarImages.clear();
    mOtherSprite->removeChildren(true);
    mBushesSprite->removeChildren(true);
    DisposeSprite();
}

} // namespace WEB
