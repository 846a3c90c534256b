#include "GamePlay/Tutorials/ResourceGoalsTutorial.h"

#include <memory>

#include "Common/Interfaces/HUD/IGoalsHUD.h"
#include "Common/Interfaces/HUD/IResourceGoalHUD.h"
#include "Common/Interfaces/HUD/IResourceGoalsHUD.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/HUD/HUD.h"
#include "GamePlay/LevelField/LevelData.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeRecognitor.h"
#include "GamePlay/Tutorials/Corners.h"
#include "GamePlay/Tutorials/FullScreenMask.h"
#include "GamePlay/Tutorials/SparklesController.h"

namespace {

constexpr double OVERLAY_FADE = 0.5;

// Whether swapping the two cells on the board as it stands makes a line.
bool SwapMakesALine(const IntPoint& a, const IntPoint& b)
{
    const auto field = GamePlay::LevelFieldInstance();
    if (!field)
        return false;
    auto& board = *field->LevelDataInstance();
    board.SwapItems(a.x, a.y, b.x, b.y);
    const bool line = field->ShapeRecognitorInstance()->ShapesCountInLevel() > 0;
    board.SwapItems(a.x, a.y, b.x, b.y);
    return line;
}

const SwapLessonBase::Placements PLACEMENTS{
    {0.2, 0.65, 0.6, 0.65}, {0.15, 0.65, 0.6, 0.65}, {0.25, 0.65, 0.65, 0.65}};

}  // namespace

ResourceGoalsTutorial::ResourceGoalsTutorial() : SwapLessonBase("Tutorial/Goals_firstMessage", PLACEMENTS)
{
    Build();
}

bool ResourceGoalsTutorial::GoalRectangle(int step, engine::Rectangle& out)
{
    if (step != FIRST_STEP && step != SECOND_STEP)
        return false;
    const auto hud = GamePlay::HUDInstance();
    const auto goals = hud ? hud->GoalsHUDInstance() : nullptr;
    const auto resources = goals ? goals->GetResourceGoals() : nullptr;
    const auto goal = resources ? resources->GetGoal(step - 1) : nullptr;
    if (!goal)
        return false;
    goal->GetGlobalBoundingRect(out);
    return true;
}

engine::Rectangle ResourceGoalsTutorial::BoardRectangle(int step)
{
    return step == SECOND_STEP ? CellsRectangle({3, 1}, {5, 2}) : CellsRectangle({1, 1}, {3, 2});
}

engine::Shape ResourceGoalsTutorial::DrawHoles() const
{
    engine::Shape shape;
    if (mStep != FIRST_STEP && mStep != SECOND_STEP)
        return shape;
    engine::Rectangle goal;
    if (GoalRectangle(mStep, goal))
        AddHole(shape, goal);
    AddHole(shape, BoardRectangle(mStep));
    return shape;
}

void ResourceGoalsTutorial::StrewStepSparkles()
{
    engine::Rectangle goal;
    if (GoalRectangle(mStep, goal))
        StrewSparkles(goal, 3, 0);
    StrewSparkles(BoardRectangle(mStep));
}

void ResourceGoalsTutorial::OnLevelStart(Callback)
{
    mStep = FIRST_STEP;
    mIsActive = true;
    mOverlayShown = true;
    mSparkles->FreeAll();
    StrewStepSparkles();
    ShowOverlay(UpperCell(mStep), LowerCell(mStep), [this]() { TryShowMessage(); });
    ReportBusy();
    OnResize();
}

void ResourceGoalsTutorial::TryShowMessage()
{
    // One message per step, once the step's mask and frame have both faded in.
    if (!mIsActive || mEnding || !mMaskFadedIn || !mCornersFadedIn || mMessagesShown >= mStep || mHandingOver)
        return;
    ++mMessagesShown;
    if (mStep == SECOND_STEP)
        SetMessageText("Tutorial/Goals_secondMessage");
    SetArrowStart(BoardRectangle(mStep));
    ShowPictures();
    if (mStep == FIRST_STEP)
        StartArrowAnimation();
}

void ResourceGoalsTutorial::OnStartSwap(Callback)
{
    if (!mIsActive)
        return;
    if (mStep == FIRST_STEP && !mHandingOver) {
        mHandingOver = true;
        mOverlayShown = false;
        mMaskFadedIn = mCornersFadedIn = mArranged = false;
        mSparkles->FreeAll();
        mMask->FadeOut(OVERLAY_FADE, [this]() {
            mMask->RemoveFromParent();
            mMaskFadedIn = true;
            TrySecondShowing();
        });
        mCorners->FadeOut(OVERLAY_FADE, [this]() {
            mCorners->RemoveFromParent();
            mCornersFadedIn = true;
            TrySecondShowing();
        });
        HidePictures(false, nullptr);
        // The whole game layer stays locked until the second message has shown.
        ReportBusy();
    } else if (mStep == SECOND_STEP && !mHandingOver && mOverlayShown) {
        mOverlayShown = false;
        mSparkles->FreeAll();
        if (mMask && !mMask->IsActive())
            mMask->FadeOut(OVERLAY_FADE, [this]() { DeleteMask(); });
        if (mCorners && !mCorners->IsActive())
            mCorners->FadeOut(OVERLAY_FADE, [this]() { DeleteCorners(); });
        HidePictures(true, [this]() { Finish(); });
    }
}

void ResourceGoalsTutorial::OnLevelArrangeDone(Callback)
{
    // Only the first fall after the first swap moves the lesson on; a fall before that
    // swap would show step 2 over a step-1 overlay that is still waiting.
    // Only while the second step still waits for its swap: the falls after it are the swap's own.
    const bool waiting = mStep == SECOND_STEP && !mEnding && (mOverlayShown || mHandingOver);
    if (waiting && !SwapMakesALine(UpperCell(SECOND_STEP), LowerCell(SECOND_STEP))) {
        // The first swap's refill cascaded through the second step's cells: a step asking for
        // a swap that makes no line would hold the board for ever, so the lesson closes as
        // when the moves run out.
        OnMovesRunOut(nullptr);
        return;
    }
    if (mStep != FIRST_STEP || !mHandingOver)
        return;
    mStep = SECOND_STEP;
    mArranged = true;
    mSparkles->FreeAll();
    StrewStepSparkles();
    TrySecondShowing();
}

void ResourceGoalsTutorial::TrySecondShowing()
{
    if ((!mArranged && !mEnding) || !mMaskFadedIn || !mCornersFadedIn || !mHandingOver)
        return;
    mHandingOver = false;
    if (mEnding) {
        // Out of moves between the steps: the second step would wait for a swap forever.
        Finish();
        return;
    }
    mOverlayShown = true;
    ShowOverlay(UpperCell(mStep), LowerCell(mStep), [this]() { TryShowMessage(); });
    OnResize();
}

void ResourceGoalsTutorial::OnMovesRunOut(Callback onEnded)
{
    if (!mIsActive) {
        if (onEnded)
            onEnded();
        return;
    }
    mEnding = true;
    mOnEnded = std::move(onEnded);
    if (mHandingOver) {
        // The first step's overlay is still leaving; its fades end the lesson.
        TrySecondShowing();
        return;
    }
    mOverlayShown = false;
    mSparkles->FreeAll();
    // The lesson ends once its overlay and pictures have faded out: their clock stops
    // while the notice shows, so anything still fading then would stay on the board.
    auto pending = std::make_shared<int>(1);
    auto oneDone = [this, pending]() {
        if (--*pending == 0)
            Finish();
    };
    if (mMask && !mMask->IsActive()) {
        ++*pending;
        mMask->FadeOut(OVERLAY_FADE, [this, oneDone]() {
            DeleteMask();
            oneDone();
        });
    } else {
        DeleteMask();
    }
    if (mCorners && !mCorners->IsActive()) {
        ++*pending;
        mCorners->FadeOut(OVERLAY_FADE, [this, oneDone]() {
            DeleteCorners();
            oneDone();
        });
    } else {
        DeleteCorners();
    }
    ++*pending;
    HidePictures(true, oneDone);
    oneDone();
}

void ResourceGoalsTutorial::Finish()
{
    if (mStep == DONE_STEP)
        return;
    mStep = DONE_STEP;
    LeaveClock();
    mIsActive = false;
    GiveInputBack();
    // A lesson closed early leaves no lock behind it.
    ReportAllIdle();
    if (auto onEnded = std::move(mOnEnded)) {
        mOnEnded = nullptr;
        onEnded();
    }
}

void ResourceGoalsTutorial::OnResize()
{
    if (!mIsActive)
        return;
    PlaceCorners(UpperCell(mStep));
    mSparkles->FreeAll();
    if (mOverlayShown)
        StrewStepSparkles();
    SetArrowStart(BoardRectangle(mStep));
    PlaceCharacterAndMessage();
    if (mMask)
        mMask->RedrawMask();
    if (mCorners)
        mCorners->OnResize();
}
