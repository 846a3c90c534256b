/*
 * Plays a lesson through the level's moments: the level's start raises the overlay, the end of its
 * second fade brings in the pictures, the start of a swap sends everything away, and the swap's
 * end closes the lesson. mIsActive gates these steps, and mLeaving keeps a resize from strewing
 * sparkles again during the fade-out.
 */
#include "GamePlay/Tutorials/SwapTutorial.h"

#include "GamePlay/Tutorials/Corners.h"
#include "GamePlay/Tutorials/FullScreenMask.h"
#include "GamePlay/Tutorials/LessonContext.h"
#include "GamePlay/Tutorials/SparklesController.h"

namespace {

constexpr double OVERLAY_FADE = 0.5;

// The hole spans columns 1 to 3 and rows 1 to 2, with the swap in column 2. SetArrowStart counts
// on that: swap in the hole's middle column, upper cell in its top row.
const SwapTutorial::Setup BASIC_MECHANICS{
    {1, 1}, {3, 2}, {2, 1}, {2, 2}, "Tutorial/BasicMechanics_secondMessage",
    {{0.2, 0.65, 0.5, 0.65}, {0.15, 0.65, 0.6, 0.65}, {0.2, 0.65, 0.6, 0.65}}};

const SwapTutorial::Setup MULTIPLIERS{
    {1, 1}, {5, 3}, {3, 1}, {3, 2}, "Tutorial/Multipliers_firstMessage",
    {{0.2, 0.7, 0.5, 0.7}, {0.15, 0.65, 0.6, 0.65}, {0.2, 0.7, 0.6, 0.65}}};

}  // namespace

BasicMechanicsTutorial::BasicMechanicsTutorial() : SwapTutorial(BASIC_MECHANICS) {}
MultipliersTutorial::MultipliersTutorial() : SwapTutorial(MULTIPLIERS) {}

SwapTutorial::SwapTutorial(const Setup& setup) : SwapLessonBase(setup.messageKey, setup.placements), mSetup(setup)
{
    Build();
}

engine::Shape SwapTutorial::DrawHoles() const
{
    engine::Shape shape;
    AddHole(shape, Hole());
    return shape;
}

void SwapTutorial::OnLevelStart(Callback)
{
    mIsActive = true;
    mSparkles->FreeAll();
    StrewSparkles(Hole());
    ShowOverlay(mSetup.upperCell, mSetup.lowerCell, [this]() { TryShowMessage(); });
    ReportBusy();
    // Sets the arrow's start point before the fades end and ShowPictures reads it; mIsActive must
    // already be true, or OnResize returns at once.
    OnResize();
}

void SwapTutorial::TryShowMessage()
{
    if (!mMaskFadedIn || !mCornersFadedIn)
        return;
    ShowPictures();
    StartArrowAnimation();
}

void SwapTutorial::OnStartSwap(Callback)
{
    if (mIsDone || !mIsActive)
        return;
    mLeaving = true;
    mSparkles->FreeAll();
    if (mMask && !mMask->IsActive())
        mMask->FadeOut(OVERLAY_FADE, [this]() { DeleteMask(); });
    if (mCorners && !mCorners->IsActive())
        mCorners->FadeOut(OVERLAY_FADE, [this]() { DeleteCorners(); });
    HidePictures(true, nullptr);
    GiveInputBack();
}

void SwapTutorial::OnSwapDone(Callback)
{
    // Stands before the mIsActive test, so hints come back on even after the lesson has ended.
    LessonContext::SetHints(true);
    if (!mIsActive)
        return;
    mIsActive = false;
    mIsDone = true;
    LeaveClock();
}

void SwapTutorial::OnResize()
{
    if (!mIsActive)
        return;
    PlaceCorners(mSetup.upperCell);
    mSparkles->FreeAll();
    // Only while the hole still shows: the sparkles leave with the overlay.
    if (!mLeaving)
        StrewSparkles(Hole());
    SetArrowStart(Hole());
    PlaceCharacterAndMessage();
    if (mMask)
        mMask->RedrawMask();
    if (mCorners)
        mCorners->OnResize();
}
