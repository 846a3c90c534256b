/*
 * Frames an area one cell wide and two cells high with four corner pictures that pulse in and out.
 * A fade puts the step object on the tutorial clock, and the step calls advanceTime, which places
 * the pictures. The step stays there after a fade-in, so the pulse goes on until a fade-out has
 * ended.
 */
#include "GamePlay/Tutorials/Corners.h"

#include <cmath>
#include <numbers>

#include "Common/GameOptions/CommonParameters.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/FrameStep.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Tutorials/LessonClocks.h"
#include "GamePlay/Tutorials/LessonContext.h"
#include "GamePlay/Tutorials/LessonTextures.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

Corners::Corners()
    : mContainer(std::make_shared<engine::DisplayObjectContainer>())
    , mStep(std::make_shared<FrameStep>([this](double seconds) { advanceTime(seconds); }))
{
    mContainer->setTouchable(false);
    mContainer->setVisible(false);
    // The picture is a top-left corner; the others are it turned clockwise. Added in
    // reading order: top-left, top-right, bottom-left, bottom-right.
    constexpr double quarter = std::numbers::pi / 2;
    // Clockwise turns of 0, 90, 270 and 180 degrees: in reading order the bottom-left corner comes
    // before the bottom-right, so the last two are not in rising order.
    const double turns[4] = {0, quarter, 3 * quarter, 2 * quarter};
    for (int i = 0; i < 4; ++i) {
        mImages[i] = ImageRoutines::NewDefaultImage(LessonTextures::TutorialCorner());
        mImages[i]->setRotation(static_cast<float>(turns[i]));
        mContainer->addChild(mImages[i]);
    }
    // Gives the pictures a position before the clock first ticks.
    advanceTime(0);
}

// The step calls back through a raw this, so it must be stopped before the object goes.
Corners::~Corners() { mStep->Stop(); }

std::shared_ptr<engine::DisplayObject> Corners::SpriteChildObject() const { return mContainer; }

void Corners::JoinClock()
{
    if (const auto clock = LessonClocks::Tutorial())
        clock->add(mStep);
}

// Asks the gameplay clock as well as the tutorial one, so the step is left on neither.
void Corners::LeaveClock()
{
    for (const auto& clock : {LessonClocks::Tutorial(), LessonClocks::Gameplay()})
        if (clock)
            clock->remove(mStep);
}

void Corners::FadeIn(double seconds, std::function<void()> onComplete)
{
    // mIsActive means that a fade is running, not that the corners are visible. A second fade
    // would overwrite the first one's completion.
    if (mIsActive)
        UtilFunctions::FatalError("Corners::FadeIn - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    JoinClock();
    mContainer->setAlpha(0);
    mContainer->setVisible(true);
    LessonClocks::Fade(LessonClocks::Tutorial(), mContainer, seconds, 1, engine::Transitions::LINEAR,
                       [this]() { EndFade(false); });
}

void Corners::FadeOut(double seconds, std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("Corners::FadeOut - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    JoinClock();
    mContainer->setAlpha(1);
    mContainer->setVisible(true);
    LessonClocks::Fade(LessonClocks::Tutorial(), mContainer, seconds, 0, engine::Transitions::LINEAR,
                       [this]() { EndFade(true); });
}

void Corners::EndFade(bool fadedOut)
{
    if (fadedOut) {
        LeaveClock();
        mContainer->setVisible(false);
    }
    // Cleared before the callback, so that the callback may start the next fade.
    mIsActive = false;
    GamePlay::TakeAndCall(mOnComplete);
}

void Corners::advanceTime(double seconds)
{
    // With cells of 50 and a sine of 0, the inset is 3 and the corners sit at (3, 3), (47, 3), (3,
    // 97) and (47, 97). The inset swings between 2 and 4, once in about 0.9 s.
    const double L = LessonContext::CellSize();
    mTime += seconds * 7;
    const double s = std::sin(mTime);
    const double in = 3 - s;
    const double positions[4][2] = {{in, in}, {L - in, in}, {in, 2 * L - in}, {L - in, 2 * L - in}};
    for (int i = 0; i < 4; ++i) {
        mImages[i]->setX(static_cast<float>(positions[i][0]));
        mImages[i]->setY(static_cast<float>(positions[i][1]));
    }
}

void Corners::X(double value) { mContainer->setX(static_cast<float>(value)); }
void Corners::Y(double value) { mContainer->setY(static_cast<float>(value)); }
double Corners::X() const { return mContainer->x(); }
double Corners::Y() const { return mContainer->y(); }

void Corners::OnNormalizeCoords()
{
    if (mContainer)
        CoordinatesNormalization::NormalizeCoords(mContainer);
}

void Corners::Delete()
{
    // The container doubles as the mark of a live object, so a second call returns here.
    if (!mContainer)
        return;
    // advanceTime uses the images and EndFade the container, so the step and the fades are stopped
    // before either is released.
    mStep->Stop();
    LeaveClock();
    LessonClocks::StopFades(mContainer);
    for (auto& image : mImages) {
        image->removeFromParent();
        image->dispose();
        image.reset();
    }
    mContainer->removeFromParent();
    mContainer->dispose();
    mContainer.reset();
    mOnComplete = nullptr;
    mIsActive = false;
}
