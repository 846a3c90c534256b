/*
 * Shows which pattern the player has to make and how many are left, and plays the chain that
 * follows a matching shape. TakeShape starts that chain and callbacks carry it on: the corner
 * frame deflates, the shape twinkles, the frame flies to this display, the score is added, the
 * slider changes its picture and EndTake answers the caller. Two copies of the goal are kept. The
 * level's own copy moves on as soon as a shape is taken, while the local clone feeds the digits,
 * at once on the web and on landing on mobile.
 */
#include "GamePlay/HUD/Goals/PatternGoalHUD.h"

#include <numbers>

#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/PatternsDefaultScoreConstants.h"
#include "Common/GameOptions/VisibleStage.h"
#include "Common/Goals/CollectPatternsGoal.h"
#include "Common/Goals/GoalsData.h"
#include "Common/Goals/PatternColor.h"
#include "Common/Goals/PatternGoal.h"
#include "Common/Goals/PatternType.h"
#include "Common/Items/Item.h"
#include "Common/LevelData/LevelData.h"
#include "Common/Resources/GamePlayResourceGetters/HUDTextureCatalogue.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/RasterDigitText.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/CoreGamePlayActions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/HUD/Goals/PatternSlider.h"
#include "GamePlay/HUD/Goals/ShapeCornersMaker.h"
#include "GamePlay/HUD/Goals/ShapeCornersMakerMover.h"
#include "GamePlay/HUD/Goals/ShapeTwinkler.h"
#include "GamePlay/HUD/Goals/ToCollectCounterFont.h"
#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/Image.h"

namespace {

// Handed to the corners maker as a function, so positions are looked up when asked for. A cell
// with a piece answers with the piece's own global position, an empty cell with the point for its
// column and row.
engine::Point CellCentre(int column, int row)
{
    engine::Point at;
    const auto field = GamePlay::LevelFieldInstance();
    if (!field) return at;
    if (const auto& piece = field->GetItem(column, row)) {
        piece->GetGlobalPosition(at);
        return at;
    }
    field->LevelCoordsToGlobalCoords(column, row, at);
    return at;
}

double CellSize()
{
    const auto parameters = ZestrelGame::CommonParametersInstance();
    return parameters && parameters->LevelCellSize() > 0 ? parameters->LevelCellSize() : 40;
}

}  // namespace

std::shared_ptr<PatternGoalHUD> PatternGoalHUD::Create(bool mobile)
{
    auto display = std::make_shared<PatternGoalHUD>(mobile);
    display->Build();
    return display;
}

// The clone is made from mGoalDescriptionRef, so that field must stay declared before
// mLocalGoalDescription. Level data and its goals must be loaded by now, as neither is tested.
PatternGoalHUD::PatternGoalHUD(bool mobile)
    : mMobile(mobile)
    , mGoalDescriptionRef(ZestrelGame::CurrentLevelDataInstance()->GoalsDataInstance()->GetCollectPatternsGoals())
    , mLocalGoalDescription(mGoalDescriptionRef->Clone())
{
}

void PatternGoalHUD::Build()
{
    const auto& textures = GoalsShared::HUDTextures(mMobile);
    const auto first = mLocalGoalDescription->GetCurrentPatternGoalRef();
    // A goal without patterns starts done: the slider needs a first picture.
    mPatternSlider = PatternSlider::Create(mMobile, first ? first->Type() : -1, first ? first->Color() : -1);
    // The addChild order decides what covers what: on mobile the slider lies over the counter, on
    // the web under it. The done check made here for mobile joins the display in DoneStep.
    if (mMobile) {
        mBackground = ImageRoutines::NewDefaultImage(textures.Get("patternCounterBg_Mob"));
        mCounter = std::make_shared<RasterDigitText>(UtilFunctions::GetTexturesVectorFromResources(0, 9, "movesLeftDigitsFont_Mob_"));
        mCounter->setScale(1.2f);
        mSprite->addChild(mBackground);
        mSprite->addChild(mCounter);
        mPatternSlider->AddToParent(mSprite);
        mDoneCheck = ImageRoutines::NewDefaultImage(textures.Get("goalDoneCheck_Mob"));
    } else {
        mBackground = ImageRoutines::NewDefaultImage(textures.Get("patternBg_Web"));
        mCounter = ToCollectCounterFont(false).GetNewRasterDigitText(Item::FIRST_BERRY + 4);
        mSprite->addChild(mBackground);
        mPatternSlider->AddToParent(mSprite);
        mSprite->addChild(mCounter);
    }
    mCounter->setTouchable(false);
    mShapeCornersMaker = std::make_shared<ShapeCornersMaker>(CellCentre, CellSize());
    mShapeCornersMakerMover = std::make_shared<ShapeCornersMakerMover>();
    mShapeTwinkler = std::make_shared<ShapeTwinkler>();
    if (const auto clock = GoalsShared::Clock()) clock->add(mShapeTwinkler);
    OnResize();
}

// Reads the level's goal, so right after a take this already names the next pattern while the
// previous one is still on show. UNKNOWN means none is left.
int PatternGoalHUD::PatternTypeNeededNow() const
{
    const auto pattern = mGoalDescriptionRef->GetCurrentPatternGoalRef();
    return pattern ? pattern->Type() : PatternType::UNKNOWN;
}

// The goal compares the shape type and the item type found by the field with its current pattern.
// Without a field INVALID_ITEM is compared instead.
bool PatternGoalHUD::NeedShapeNow(ShapeData& shape) const
{
    if (!mGoalDescriptionRef->GetCurrentPatternGoalRef()) return false;
    const auto field = GamePlay::LevelFieldInstance();
    const int itemType = field ? field->GetGenericItemsTypeByShapeData(shape) : Item::INVALID_ITEM;
    return mGoalDescriptionRef->MatchWithCurrentPattern(shape.ShapeType(), itemType);
}

int PatternGoalHUD::ScoreOf(int shapeType, const PatternsDefaultScoreConstants& scores)
{
    if (ShapeType::IsThreeLine(shapeType)) return scores.ThreeInLinePattern_DefaultScore();
    if (ShapeType::IsFourLine(shapeType)) return scores.FourInLinePattern_DefaultScore();
    if (ShapeType::IsFiveLine(shapeType)) return scores.FiveInLinePattern_DefaultScore();
    if (ShapeType::IsG(shapeType)) return scores.GPattern_DefaultScore();
    if (ShapeType::IsT(shapeType)) return scores.TPattern_DefaultScore();
    if (ShapeType::IsCross(shapeType)) return scores.CrossPattern_DefaultScore();
    return 0;
}

// Ask NeedShapeNow first, because an unneeded shape is a fatal error. The shape is kept as a plain
// pointer until EndTake, so it has to outlive the whole animation. Pointer and callback are single
// slots, so one take must end before the next begins.
void PatternGoalHUD::TakeShape(ShapeData& shape, std::function<void()> onComplete)
{
    if (!NeedShapeNow(shape)) UtilFunctions::FatalError("PatternGoalHUD::TakeShape - shape is not needed now");
    mGoalDescriptionRef->AchieveCurrentPatternAndMoveToNext();
    // The web count drops here, the mobile one in OnFrameLanded. With 3 left, the web shows 2 at
    // once while mobile shows 3 until the frame arrives.
    if (!mMobile) {
        mLocalGoalDescription->AchieveCurrentPatternAndMoveToNext();
        UpdateHUD();
    }
    mCurrentShapeDataRef = &shape;
    mOnSliderComplete = std::move(onComplete);
    if (const auto layer = GamePlay::ToGoalItemsSprite()) layer->addChild(mShapeCornersMaker->GetSprite());
    mShapeCornersMaker->MakeCorners(shape);
    // The weak pointer does not keep the display alive through the animation, and the mSprite test
    // stops a callback that comes after the sprite is gone. The later steps are guarded alike.
    std::weak_ptr<PatternGoalHUD> weak = weak_from_this();
    mShapeCornersMaker->StartDeflateAnimation([weak] {
        if (const auto self = weak.lock(); self && self->mSprite) self->OnCornersDeflated();
    });
    GoalsShared::PlayCameraSnapshotSound();
}

void PatternGoalHUD::OnCornersDeflated()
{
    std::weak_ptr<PatternGoalHUD> weak = weak_from_this();
    mShapeTwinkler->TwinkleShape(*mCurrentShapeDataRef, [weak] {
        if (const auto self = weak.lock(); self && self->mSprite) self->OnTwinkled();
    });
}

void PatternGoalHUD::OnTwinkled()
{
    // The target is this display's origin, taken to global coordinates and then into the space of
    // the layer that holds the frame.
    auto target = mSprite->localToGlobal(engine::Point(0, 0));
    if (const auto layer = mShapeCornersMaker->GetSprite()->parent()) target = layer->globalToLocal(target);
    std::weak_ptr<PatternGoalHUD> weak = weak_from_this();
    mShapeCornersMakerMover->Move(mShapeCornersMaker, target.x, target.y, 0.5, [weak] {
        if (const auto self = weak.lock(); self && self->mSprite) self->OnFrameLanded();
    });
}

void PatternGoalHUD::OnFrameLanded()
{
    const auto parameters = ZestrelGame::CommonParametersInstance();
    const int score = parameters ? ScoreOf(mCurrentShapeDataRef->ShapeType(), *parameters->PatternsDefaultScoreConstantsInstance()) : 0;
    if (const auto core = GamePlay::CoreGamePlayActionsInstance()) core->AddScore(score, true);
    mShapeCornersMaker->ReleaseCorners();
    if (mMobile) {
        mLocalGoalDescription->AchieveCurrentPatternAndMoveToNext();
        UpdateHUD();
    }
    std::weak_ptr<PatternGoalHUD> weak = weak_from_this();
    // TakeShape has already moved the level's goal on, so its current pattern is the one to slide
    // in. With none left the done picture comes in, and mobile adds DoneStep before EndTake.
    if (const auto next = mGoalDescriptionRef->GetCurrentPatternGoalRef()) {
        mPatternSlider->SlideToNewPattern(next->Type(), next->Color(), [weak] {
            if (const auto self = weak.lock(); self && self->mSprite) self->EndTake();
        });
        return;
    }
    if (!mMobile) GoalsShared::Clock()->tween(mCounter, 0.3)->fadeTo(0);
    mPatternSlider->FinalSlide([weak] {
        const auto self = weak.lock();
        if (!self || !self->mSprite) return;
        if (self->mMobile)
            self->DoneStep();
        else
            self->EndTake();
    });
}

void PatternGoalHUD::DoneStep()
{
    OnNormalizeCoords();
    const auto clock = GoalsShared::Clock();
    std::weak_ptr<PatternGoalHUD> weak = weak_from_this();
    clock->tween(mCounter, 0.3)->fadeTo(0).setOnComplete([weak] {
        if (const auto self = weak.lock(); self && self->mCounter) self->mCounter->setVisible(false);
    });
    mDoneCheck->setScale(1.7f);
    mDoneCheck->setAlpha(0);
    mSprite->addChild(mDoneCheck);
    clock->tween(mDoneCheck, 0.3, engine::Transitions::EASE_IN)->scaleTo(1).fadeTo(1).setOnComplete([weak] {
        if (const auto self = weak.lock(); self && self->mSprite) self->EndTake();
    });
}

// Both callbacks are moved out and cleared before they run, since a moved-from std::function has
// no promised state and the caller may start another take from its callback. The idle waiter runs
// first, while mOnSliderComplete is still held.
void PatternGoalHUD::EndTake()
{
    mCurrentShapeDataRef = nullptr;
    if (auto idle = std::move(mOnComplete)) {
        mOnComplete = nullptr;
        idle();
    }
    auto done = std::move(mOnSliderComplete);
    mOnSliderComplete = nullptr;
    if (done) done();
}

// Runs the callback at once when no take is under way, otherwise stores it.
void PatternGoalHUD::CallWhenBecomeIdle(std::function<void()> onComplete)
{
    if (!IsTaking()) {
        if (onComplete) onComplete();
        return;
    }
    mOnComplete = std::move(onComplete);
}

void PatternGoalHUD::UpdateHUD()
{
    if (!mSprite) return;
    // mGoalIsDone is set once, so the done step does not run again on later updates. The local
    // clone is asked, so on mobile this turns true on landing.
    if (!mGoalIsDone && mLocalGoalDescription->IsGoalAchieved()) {
        mGoalIsDone = true;
        if (!mMobile) {
            // The web's done step: the digits fade as the slider brings the check in.
            OnNormalizeCoords();
            if (auto idle = std::move(mOnComplete)) {
                mOnComplete = nullptr;
                idle();
            }
        }
    }
    ShowCount();
}

void PatternGoalHUD::ShowCount()
{
    if (!mCounter->visible()) return;
    mCounter->setText(std::to_string(std::max(0, mLocalGoalDescription->PatternsCount() - mLocalGoalDescription->CollectedPatterns())));
    // New digits change the width, so the pivot is set again after setText. It is in unscaled
    // units: a mobile text 36 wide at scale 1.2 is 30 unscaled and gets pivot 15.
    mCounter->setPivotX(mCounter->width() / mCounter->scaleX() / 2);
    mCounter->setPivotY(mCounter->height() / mCounter->scaleY() / 2);
    if (!mMobile) mCounter->NormalizeOnNextSync(true);
}

// The web and mobile landscape use fixed places, while mobile portrait follows the stage width:
// 640 gives x = 448.
void PatternGoalHUD::OnResize()
{
    if (!mSprite) return;
    if (!mMobile) {
        mSprite->setX(38);
        mSprite->setY(74);
        mPatternSlider->Y(-5);
        mCounter->setX(0);
        mCounter->setY(16);
    } else if (VisibleStage::IsLandscape()) {
        mSprite->setX(50);
        mSprite->setY(220);
        mBackground->setRotation(static_cast<float>(std::numbers::pi / 2));
    } else {
        mSprite->setX(static_cast<float>(0.7 * VisibleStage::Width()));
        mSprite->setY(50);
        mBackground->setRotation(0);
    }
    mPatternSlider->OnResize();
}

void PatternGoalHUD::OnNormalizeCoords()
{
    CoordinatesNormalization::NormalizeCoords(mSprite);
    CoordinatesNormalization::NormalizeCoords(mBackground);
    CoordinatesNormalization::NormalizeCoords(mCounter);
    mPatternSlider->OnNormalizeCoords();
}

void PatternGoalHUD::OnShowingLevel(std::function<void()> onComplete)
{
    if (onComplete) onComplete();
}

// A take still running ends without its callbacks being called. Tweens and the twinkler come off
// the clock first, while the pointers that name them are still held.
void PatternGoalHUD::Delete()
{
    if (const auto clock = GoalsShared::Clock()) {
        if (mCounter) clock->removeTweens(mCounter);
        if (mDoneCheck) clock->removeTweens(mDoneCheck);
        if (mShapeTwinkler) clock->remove(mShapeTwinkler);
    }
    for (const auto& part : {std::static_pointer_cast<IDeleteable>(mPatternSlider), std::static_pointer_cast<IDeleteable>(mShapeCornersMaker),
                             std::static_pointer_cast<IDeleteable>(mShapeCornersMakerMover), std::static_pointer_cast<IDeleteable>(mShapeTwinkler)})
        if (part) part->Delete();
    mPatternSlider.reset();
    mShapeCornersMaker.reset();
    mShapeCornersMakerMover.reset();
    mShapeTwinkler.reset();
    mBackground.reset();
    mCounter.reset();
    mDoneCheck.reset();
    DisposeSprite();
    mLocalGoalDescription.reset();
    mGoalDescriptionRef.reset();
    mOnComplete = nullptr;
    mOnSliderComplete = nullptr;
}
