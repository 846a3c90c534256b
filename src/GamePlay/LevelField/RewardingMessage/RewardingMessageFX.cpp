/*
 * Animates one of five ready-made pictures through a small state machine stepped by the gameplay
 * clock. Show picks the picture and sets its starting look, advanceTime takes it through
 * appearing, staying and leaving, and End removes it and calls back. The step object stays on the
 * clock from construction to Delete, so between shows advanceTime simply returns. A second Show
 * before End is a fatal error.
 */
#include "GamePlay/LevelField/RewardingMessage/RewardingMessageFX.h"

#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/VisibleStage.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayWellDoneMessages_ResourceGetters.h"
#include "Common/Resources/GamePlayResources.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/FrameStep.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelField/EffectSounds.h"
#include "GamePlay/LevelFieldArea.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/anim/Transitions.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace {
// Seconds for each state; a whole show lasts about 1.7 s.
constexpr double APPEAR_TIME = 0.5;
constexpr double STAY_TIME = 1;
constexpr double DISAPPEAR_TIME = 0.2;
} // namespace

RewardingMessageFX::RewardingMessageFX()
    : mLayer(std::make_shared<engine::DisplayObjectContainer>())
    , mStep(std::make_shared<FrameStep>([this](double seconds) { advanceTime(seconds); }))
{
    mLayer->setTouchable(false);
    const auto resources = ZestrelGame::GamePlayResourcesInstance();
    const auto textures = resources ? resources->GamePlayWellDoneMessages_ResourceGettersInstance() : nullptr;
    // All pictures are made once and reused. Levels count from 1 and the array from 0, so level 5
    // sits at index 4.
    for (int level = 1; level <= 5; ++level)
        mImages[static_cast<std::size_t>(level - 1)] =
            ImageRoutines::NewDefaultImage(textures ? textures->GetWellDoneMessage_Texture(level) : nullptr);
    // The step calls back into this object, so Delete must stop it and take it off the clock.
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->add(mStep);
}

void RewardingMessageFX::Show(std::function<void()> onComplete, int level)
{
    if (mIsActive)
        UtilFunctions::FatalError("RewardingMessageFX::Show - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    mLevel = level;
    mState = APPEARING;
    mTime = 0;
    // Levels outside 1..5 fall back to the nearest picture. This must be set before ComputePoints,
    // which reads the picture's height.
    mImage = mImages[static_cast<std::size_t>(std::clamp(level, 1, 5) - 1)];
    ComputePoints();
    mImage->setX(static_cast<float>(mStartX));
    mImage->setY(static_cast<float>(mStartY));
    // Invisible at first; alpha rises with the first steps.
    mImage->setAlpha(0);
    mImage->setScale(static_cast<float>(mStartScale));
    mLayer->addChild(mImage);
}

// Works out the path from the present layout. Start and end share the same x, so the picture moves
// only up or down.
void RewardingMessageFX::ComputePoints()
{
    const auto area = GamePlay::LevelFieldAreaInstance();
    const double left = area ? area->LevelFieldLeftOffset() : 0, right = area ? area->LevelFieldRightOffset() : 0;
    const double top = area ? area->LevelFieldTopOffset() : 0, bottom = area ? area->LevelFieldBottomOffset() : 0;
    const double width = VisibleStage::Width(), height = VisibleStage::Height();
    mStartX = mDestX = (left + (width - right)) / 2;
    // Half the picture's height plus 20 below the top offset: a height of 100 and no offset give
    // 70.
    mStartY = top + mImage->texture()->frameHeight() / 2 + 20;
    // With a stage height of 800 and no offsets this is 200.
    mDestY = (top + (height - bottom)) / 4;
}

void RewardingMessageFX::advanceTime(double seconds)
{
    if (!mIsActive)
        return;
    mTime += seconds;
    switch (mState) {
    case APPEARING: {
        const double p = mTime / APPEAR_TIME;
        if (p >= 1) {
            // Each state counts its time from 0; what the step ran over is dropped.
            mTime = 0;
            mState = STAYING;
            const auto parameters = ZestrelGame::CommonParametersInstance();
            const int count = parameters ? parameters->SoundsCountConstantsInstance()->WellDoneMessagesAppearSoundsCount() : 5;
            // Keeps the number within the sounds there are: level 5 with 3 sounds plays sound 3.
            // The inner max holds the upper bound at 1 or more, as clamp needs bounds in order.
            const int sound = std::clamp(mLevel, 1, std::max(1, count));
            PlayEffectSound([sound](const SoundsResources& s) { return s.GetWellDoneAppearMessageSound(sound); });
            // Sets the exact end values, since the last step before this one stopped short of p =
            // 1.
            mImage->setAlpha(1);
            mImage->setScale(static_cast<float>(mDestScale));
            mImage->setX(static_cast<float>(mDestX));
            mImage->setY(static_cast<float>(mDestY));
        } else {
            mImage->setAlpha(static_cast<float>(p));
            // easeInBack goes below 0 at first, so the picture shrinks a little under its starting
            // scale before it grows. The position moves evenly: halfway at p = 0.5.
            mImage->setScale(static_cast<float>(mStartScale + (mDestScale - mStartScale) * engine::Transitions::easeInBack(p)));
            mImage->setX(static_cast<float>(mStartX + (mDestX - mStartX) * p));
            mImage->setY(static_cast<float>(mStartY + (mDestY - mStartY) * p));
        }
        break;
    }
    case STAYING:
        if (mTime > STAY_TIME) {
            mState = DISAPPEARING_TEXT;
            mTime = 0;
        }
        break;
    case DISAPPEARING_TEXT: {
        const double p = mTime / DISAPPEAR_TIME;
        mImage->setX(static_cast<float>(mDestX));
        mImage->setY(static_cast<float>(mDestY));
        if (p >= 1) {
            // End may run a callback that starts a new show, so return without touching the
            // picture again.
            End();
            return;
        }
        mImage->setAlpha(static_cast<float>(1 - engine::Transitions::easeIn(p)));
        // Counted from mDestY on each step, so the offsets do not add up. The picture dips
        // slightly, then rises towards 50 above its place.
        mImage->setY(static_cast<float>(mDestY - 50 * engine::Transitions::easeInBack(p)));
        break;
    }
    default: break;
    }
}

void RewardingMessageFX::End()
{
    mIsActive = false;
    mImage->removeFromParent();
    // Moved out and cleared before the call, so a callback that calls Show again can store a new
    // one without it being wiped here.
    auto callback = std::move(mOnComplete);
    mOnComplete = nullptr;
    if (callback)
        callback();
}

void RewardingMessageFX::OnResize()
{
    // Only the points change here; the moving states read them on their next step. When idle there
    // is no need, as Show computes them itself.
    if (mIsActive)
        ComputePoints();
}

void RewardingMessageFX::OnNormalizeCoords()
{
    CoordinatesNormalization::NormalizeCoords(mLayer);
}

void RewardingMessageFX::Delete()
{
    if (mStep) {
        mStep->Stop();
        if (const auto clock = ZestrelGame::GamePlayJuggler())
            clock->remove(mStep);
        mStep.reset();
    }
    // A show cut short does not report completion.
    mOnComplete = nullptr;
    mIsActive = false;
    for (auto& image : mImages) {
        if (image) {
            image->removeFromParent();
            image->dispose();
        }
        image.reset();
    }
    // Only a second reference to one of the pictures disposed of above, so it just needs letting
    // go.
    mImage.reset();
    mLayer->removeFromParent();
    mLayer->dispose();
}
