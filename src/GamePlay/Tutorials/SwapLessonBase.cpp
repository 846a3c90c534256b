/*
 * Stages a swap lesson. Build makes the pictures and puts the frame step on the gameplay clock,
 * ShowOverlay darkens the board and holds input to two cells, and ShowPictures brings in the
 * character, message and arrow. The clock's step reaches advanceTime, which drives the arrow's
 * player, whose callbacks come back to OnArrowFrame to move the picture. The arrow's start point
 * is shared state: SetArrowStart has to fill it before ShowPictures reads it.
 */
#include "GamePlay/Tutorials/SwapLessonBase.h"

#include <numbers>

#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/VisibleStage.h"
#include "Common/Utils/FrameStep.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/HUD/HUD.h"
#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelField/Hints/HintsController.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/Tutorials/Corners.h"
#include "GamePlay/Tutorials/FullScreenMask.h"
#include "GamePlay/Tutorials/LessonClocks.h"
#include "GamePlay/Tutorials/LessonContext.h"
#include "GamePlay/Tutorials/LessonTextures.h"
#include "GamePlay/Tutorials/SparklesController.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/geom/Point.h"
#include "engine/render/Texture.h"
#include "engine/text/TextField.h"

namespace {

constexpr double PICTURES_FADE = 0.3;
constexpr double OVERLAY_FADE = 0.5;

// The field's scale: the frame and the arrow follow the cells when the board is shrunk.
double FieldScale()
{
    // Without a field, or with a scale of zero or less, the answer is 1, so lengths multiplied by
    // it keep their plain size.
    const auto field = GamePlay::LevelFieldInstance();
    return field && field->Scale() > 0 ? field->Scale() : 1;
}

}  // namespace

// The pictures wait for Build, since DrawHoles is pure virtual here. The step's lambda holds a
// bare this, so the step has to be stopped before the lesson goes.
SwapLessonBase::SwapLessonBase(std::string messageKey, const Placements& placements)
    : mMessageKey(std::move(messageKey))
    , mPlacements(placements)
    , mStep(std::make_shared<FrameStep>([this](double seconds) { advanceTime(seconds); }))
{
}

SwapLessonBase::~SwapLessonBase() { mStep->Stop(); }

void SwapLessonBase::Build()
{
    mMask = std::make_shared<FullScreenMask>([this]() { return DrawHoles(); });
    mCorners = std::make_shared<Corners>();
    const auto arrowTexture = LessonTextures::ArrowSmall();
    mArrow = ImageRoutines::NewDefaultImage(arrowTexture, false);
    // Pivot at the middle of the top edge: the tip presses on the swap.
    mArrow->setPivotX(arrowTexture->frameWidth() / 2);
    mArrow->setRotation(static_cast<float>(-std::numbers::pi / 4));
    mArrowAnimation = std::make_shared<MultipleAnimation>();
    mArrowAnimation->InitFromGlobalPool("TutorialArrow");
    const MultipleAnimation::Callback onFrame = [this](SingleAnimation& track, const AnimationFrameData* frame) {
        OnArrowFrame(track, frame);
    };
    // One slot for each of the player's two tracks, both leading to OnArrowFrame, whose count to 2
    // has to change along with this list.
    mArrowCallbacks = {onFrame, onFrame};
    mCharacter = ImageRoutines::NewDefaultImage(LessonTextures::Mice());
    mMessage = TextFieldRoutines::NewDefaultTextField(150, 50, "", 35, 0xFFFFFF);
    SetMessageText(mMessageKey);
    mSparkles = std::make_shared<SparklesController>();
    JoinClock();
}

void SwapLessonBase::SetMessageText(const std::string& key)
{
    if (mMessage)
        mMessage->setText(UtilFunctions::GetTranslatedString(key));
}

double SwapLessonBase::CellSize() { return LessonContext::CellSize(); }

engine::Rectangle SwapLessonBase::CellsRectangle(const IntPoint& from, const IntPoint& to)
{
    engine::Rectangle out;
    if (const auto field = GamePlay::LevelFieldInstance())
        field->GetGlobalBoundingRectByTwoItems(from, to, out);
    return out;
}

// A rectangle of 100 by 50 at (10, 20) becomes a hole of 104 by 54 at (8, 18). The radius comes
// from CellSize() without FieldScale(): a cell of 80 gives 10.
void SwapLessonBase::AddHole(engine::Shape& shape, const engine::Rectangle& rectangle)
{
    const float L = static_cast<float>(CellSize());
    shape.fillRoundRect(rectangle.x - 2, rectangle.y - 2, rectangle.width + 4, rectangle.height + 4, L / 8, 0xFFFFFFFF);
}

void SwapLessonBase::JoinClock()
{
    if (const auto clock = LessonClocks::Gameplay())
        clock->add(mStep);
}

void SwapLessonBase::LeaveClock()
{
    if (const auto clock = LessonClocks::Gameplay())
        clock->remove(mStep);
}

// Reports go out under this lesson's own requester id and are counted, so that ReportIdle can't
// send more idles than there were busies and ReportAllIdle knows how many are still owed.
void SwapLessonBase::ReportBusy()
{
    ++mOpenBusyReports;
    GamePlay::ReportActive(mRequesterId);
}

void SwapLessonBase::ReportIdle()
{
    if (mOpenBusyReports <= 0)
        return;
    --mOpenBusyReports;
    GamePlay::ReportIdle(mRequesterId);
}

void SwapLessonBase::ReportAllIdle()
{
    while (mOpenBusyReports > 0)
        ReportIdle();
}

void SwapLessonBase::FadeMaskIn(std::function<void()> onComplete)
{
    if (const auto layer = GamePlay::TutorialsSprite())
        mMask->AddToParent(layer);
    mMask->FadeIn(OVERLAY_FADE, std::move(onComplete));
}

void SwapLessonBase::FadeCornersIn(std::function<void()> onComplete)
{
    if (const auto layer = GamePlay::TutorialsTopSprite())
        mCorners->AddToParent(layer);
    mCorners->FadeIn(OVERLAY_FADE, std::move(onComplete));
}

// Both fades get a copy of the callback, and each sets its own flag before calling it. Whichever
// ends first finds the other flag still false, so a caller that tests both flags acts on the
// second call alone.
void SwapLessonBase::ShowOverlay(const IntPoint& upperCell, const IntPoint& lowerCell, std::function<void()> onFadedIn)
{
    mMaskFadedIn = mCornersFadedIn = false;
    FadeMaskIn([this, onFadedIn]() {
        mMaskFadedIn = true;
        onFadedIn();
    });
    FadeCornersIn([this, onFadedIn]() {
        mCornersFadedIn = true;
        onFadedIn();
    });
    PlaceCorners(upperCell);
    RestrictInput(upperCell, lowerCell);
    mMask->RedrawMask();
}

// The frame goes to the upper cell's top left corner, worked out from the item's centre: centre
// (200, 300), cell 80 and scale 0.5 give a half of 20 and the corner (180, 280). The cell must
// hold an item, since the position comes from it.
void SwapLessonBase::PlaceCorners(const IntPoint& upperCell)
{
    const auto field = GamePlay::LevelFieldInstance();
    if (!mCorners || !field)
        return;
    engine::Point centre;
    field->GetItem(upperCell.x, upperCell.y)->GetGlobalPosition(centre);
    const double half = CellSize() * FieldScale() / 2;
    mCorners->X(centre.x - half);
    mCorners->Y(centre.y - half);
    mCorners->Container()->setScale(static_cast<float>(FieldScale()));
}

void SwapLessonBase::StrewSparkles(const engine::Rectangle& rectangle, double spread, double jitter)
{
    engine::Rectangle grown(rectangle.x - 2, rectangle.y - 2, rectangle.width + 4, rectangle.height + 4);
    mSparkles->AddSparkleOnRectangle(grown, spread, jitter);
}

// The field is handed the address of mDenied, and GiveInputBack replaces it with a null. With both
// cells on a 6 by 5 board the list holds 28 of the 30 cells.
void SwapLessonBase::RestrictInput(const IntPoint& a, const IntPoint& b)
{
    mDenied.clear();
    const auto field = GamePlay::LevelFieldInstance();
    if (field) {
        for (int y = 0; y < field->LevelHeight(); ++y)
            for (int x = 0; x < field->LevelWidth(); ++x)
                if (!(a.x == x && a.y == y) && !(b.x == x && b.y == y))
                    mDenied.emplace_back(x, y);
        field->SetTouchDeniedVector(&mDenied);
    }
    if (const auto hud = GamePlay::HUDInstance())
        hud->SetTouchableState(false);
    LessonContext::SetHints(false);
}

void SwapLessonBase::GiveInputBack()
{
    mDenied.clear();
    if (const auto field = GamePlay::LevelFieldInstance())
        field->SetTouchDeniedVector(nullptr);
    if (const auto hud = GamePlay::HUDInstance())
        hud->SetTouchableState(true);
    LessonContext::SetHints(true);
}

// Half a cell right of the hole's middle and half a cell below its top: a hole at (100, 200), 240
// wide, with cells of 80 at scale 1 gives (260, 240). This meets the swap when its column is the
// hole's middle one and its upper cell lies in the hole's top row.
void SwapLessonBase::SetArrowStart(const engine::Rectangle& hole)
{
    const double half = CellSize() * FieldScale() / 2;
    mArrowStartX = hole.x + hole.width / 2 + half;
    mArrowStartY = hole.y + half;
}

void SwapLessonBase::PlaceCharacterAndMessage()
{
    const double W = VisibleStage::Width(), H = VisibleStage::Height();
    // Off mobile the web placement serves both orientations. A fraction of 0.2 on a stage 1000
    // wide gives x 200.
    const Placement& at = !ZestrelGame::IsMobile() ? mPlacements.web
                          : VisibleStage::IsLandscape() ? mPlacements.mobileLandscape
                                                        : mPlacements.mobilePortrait;
    if (mCharacter) {
        mCharacter->setX(static_cast<float>(at.characterX * W));
        mCharacter->setY(static_cast<float>(at.characterY * H));
    }
    if (mMessage) {
        mMessage->setX(static_cast<float>(at.messageX * W));
        mMessage->setY(static_cast<float>(at.messageY * H));
    }
}

void SwapLessonBase::ShowPictures()
{
    const auto layer = GamePlay::TutorialsSprite();
    const auto top = GamePlay::TutorialsTopSprite();
    for (const auto& picture : {std::static_pointer_cast<engine::DisplayObject>(mCharacter),
                                std::static_pointer_cast<engine::DisplayObject>(mMessage)}) {
        // Alpha goes to 0 before the picture joins the layer, so it doesn't show at full strength
        // ahead of its fade.
        picture->setAlpha(0);
        if (layer)
            layer->addChild(picture);
    }
    PlaceCharacterAndMessage();
    mArrow->setAlpha(0);
    mArrow->setX(static_cast<float>(mArrowStartX));
    mArrow->setY(static_cast<float>(mArrowStartY));
    if (top)
        top->addChild(mArrow);
    const auto gameplay = LessonClocks::Gameplay();
    LessonClocks::Fade(gameplay, mMessage, PICTURES_FADE, 1, engine::Transitions::EASE_IN, nullptr);
    LessonClocks::Fade(gameplay, mCharacter, PICTURES_FADE, 1, engine::Transitions::EASE_IN, [this]() { ReportIdle(); });
    LessonClocks::Fade(gameplay, mArrow, PICTURES_FADE, 1, engine::Transitions::EASE_IN, nullptr);
}

void SwapLessonBase::HidePictures(bool dispose, std::function<void()> onArrowGone)
{
    const auto gameplay = LessonClocks::Gameplay();
    // The closure holds its own shared pointer, so the picture lives until its fade ends even if
    // the member is reset meanwhile.
    const auto end = [this, dispose](const std::shared_ptr<engine::DisplayObject>& picture) {
        return [this, dispose, picture]() { dispose ? DisposePicture(picture) : picture->removeFromParent(); };
    };
    LessonClocks::Fade(gameplay, mCharacter, PICTURES_FADE, 0, engine::Transitions::EASE_IN, end(mCharacter));
    LessonClocks::Fade(gameplay, mMessage, PICTURES_FADE, 0, engine::Transitions::EASE_IN, end(mMessage));
    LessonClocks::Fade(gameplay, mArrow, PICTURES_FADE, 0, engine::Transitions::EASE_IN,
                       [end = end(mArrow), onArrowGone = std::move(onArrowGone)]() {
                           end();
                           if (onArrowGone)
                               onArrowGone();
                       });
}

void SwapLessonBase::DisposePicture(std::shared_ptr<engine::DisplayObject> picture)
{
    if (!picture)
        return;
    picture->removeFromParent();
    picture->dispose();
}

void SwapLessonBase::StartArrowAnimation()
{
    mFinishedTracks = 0;
    mRestartArrow = false;
    if (mArrowAnimation && !mArrowAnimation->IsActive())
        mArrowAnimation->Start(nullptr, nullptr, &mArrowCallbacks);
}

// A null frame marks a track's end. Otherwise x moves by the difference from the first track's
// first frame, and y is a percentage of the shown cell: with firstX 10, a cell of 80 and scale
// 0.5, a frame of (14, 50) puts the arrow 4 in x and 20 in y from its start point.
void SwapLessonBase::OnArrowFrame(SingleAnimation&, const AnimationFrameData* frame)
{
    if (!frame) {
        // Both tracks over: start again, once this step of the player is done.
        if (++mFinishedTracks >= 2)
            mRestartArrow = true;
        return;
    }
    const auto& data = mArrowAnimation->GetMultipleAnimationData();
    const double firstX = data->GetSingleAnimationData(0)->GetFrameData(0).x;
    mArrow->setX(static_cast<float>(mArrowStartX + frame->x - firstX));
    mArrow->setY(static_cast<float>(mArrowStartY + frame->y / 100 * CellSize() * FieldScale()));
}

void SwapLessonBase::advanceTime(double seconds)
{
    if (!mIsActive || !mArrowAnimation)
        return;
    mArrowAnimation->advanceTime(seconds);
    if (mRestartArrow) {
        // Stop comes first because StartArrowAnimation passes over a player that is still active.
        mArrowAnimation->Stop();
        StartArrowAnimation();
    }
}

void SwapLessonBase::OnNormalizeCoords()
{
    if (mMask)
        mMask->OnNormalizeCoords();
    if (mCorners)
        mCorners->OnNormalizeCoords();
}

void SwapLessonBase::DeleteMask()
{
    if (mMask)
        mMask->Delete();
    mMask.reset();
}

void SwapLessonBase::DeleteCorners()
{
    if (mCorners)
        mCorners->Delete();
    mCorners.reset();
}

// The step is stopped and taken off the clock first, so that frames no longer reach the arrow
// while its player is taken apart. Fades are stopped before a picture is disposed, since a running
// one would go on changing it.
void SwapLessonBase::Delete()
{
    mIsActive = false;
    mStep->Stop();
    LeaveClock();
    if (mSparkles)
        mSparkles->Delete();
    mSparkles.reset();
    DeleteMask();
    DeleteCorners();
    for (auto* picture : {&mCharacter, &mArrow}) {
        LessonClocks::StopFades(*picture);
        DisposePicture(*picture);
        picture->reset();
    }
    LessonClocks::StopFades(mMessage);
    DisposePicture(mMessage);
    mMessage.reset();
    if (mArrowAnimation)
        mArrowAnimation->Delete();
    mArrowAnimation.reset();
    mArrowCallbacks.clear();
    mDenied.clear();
}
