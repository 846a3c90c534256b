/*
 * Runs the bonus mode at the end of a level as a chain of callbacks. Start shows the logo, then
 * the mixer, and on the lesson level lets the tutorial run before the catching begins. The board's
 * items and the bonuses for moves left each report their end through a flag; once both are set the
 * mixer hides and FinalStep calls the function given to Start. The static helpers serve falling
 * pieces, which reach the mixer through the running level.
 */
#include "GamePlay/LevelField/BerryCatching/BerryCatching.h"

#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/Resources/SoundsManager.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/FrameStep.h"
#include "Common/Utils/MathFunctions.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelField/BerryCatching/BonusModeContext.h"
#include "GamePlay/LevelField/BerryCatching/BonusResources.h"
#include "GamePlay/LevelField/BerryCatching/ControlledMixer/ControlledMixer.h"
#include "GamePlay/LevelField/BerryCatching/DoubleZestrelModeFX.h"
#include "GamePlay/LevelField/BerryCatching/LevelItemsCatching/LevelItemsCatching.h"
#include "GamePlay/LevelField/BerryCatching/MovesLeftBonusItems/MovesLeftBonusItems.h"
#include "GamePlay/LevelField/BerryCatching/ZestrelModeLogo/ZestrelModeLogo.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/Tutorials/Tutorials.h"
#include "engine/app/Application.h"
#include "engine/display/DisplayObjectContainer.h"

BerryCatching::BerryCatching()
    : mLayer(std::make_shared<engine::DisplayObjectContainer>())
    , mResources(std::make_shared<BonusResources>())
    , mLogo(std::make_shared<ZestrelModeLogo>())
    , mBoardCatch(std::make_shared<LevelItemsCatching>())
    , mMixer(std::make_shared<ControlledMixer>())
    , mMoveBonuses(std::make_shared<MovesLeftBonusItems>())
{
    mLogo->AddToParent(mLayer);
    mBoardCatch->AddToParent(mLayer);
    mMixer->AddToParent(mLayer);
    // The mode plays once at the level's end; everything it shows is made now.
    mResources->Fill();
    // The resources have to be filled before this, because both pools are handed them. Both also
    // take the mixer's items sprite.
    mBoardCatch->FillPool(mResources, mMixer->GetItemsSprite());
    mMoveBonuses->FillPool(mResources, mMixer->GetItemsSprite());
}

std::shared_ptr<ControlledMixer> BerryCatching::CurrentMixer()
{
    const auto field = GamePlay::LevelFieldInstance();
    // Any link in this chain may be missing outside a level, and the result is then null, which
    // TryCatch treats as not caught.
    const auto catching = field ? field->BerryCatchingInstance() : nullptr;
    return catching ? catching->ControlledMixerInstance() : nullptr;
}

bool BerryCatching::TryCatch(const engine::Rectangle& box, double strength, int soundSlot)
{
    const auto mixer = CurrentMixer();
    if (!mixer || !MathFunctions::IsRectInRect(mixer->GetCollisionRectangle(), box))
        return false;
    const auto parameters = ZestrelGame::CommonParametersInstance();
    // The slot affects only the sound: a piece with slot -1 is still caught and still dips the
    // mixer, but silently. Without parameters the variant is picked from 4.
    BonusModeContext::PlayVariantInSlot(&SoundsResources::GetMixerReachedSound,
                                        parameters ? parameters->SoundsCountConstantsInstance()->MixerReachedSoundsCount() : 4,
                                        soundSlot);
    mixer->OnItemFallInMixer(strength);
    return true;
}

// A designer watching a level in fast play sees the catching at its real pace.
void BerryCatching::SetFastPlaySpeed(double multiplier)
{
    if (!ZestrelGame::IsLevelDesigner() || !ZestrelGame::IsFastPlaying())
        return;
    if (engine::Application* app = engine::Application::current())
        app->setSpeedMultiplier(multiplier);
}

void BerryCatching::Start(std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("BerryCatching::Start - called when is active");
    // Set before anything is shown, so a second Start fails from here on until FinalStep clears
    // it.
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    if (const auto parameters = ZestrelGame::GamePlayParametersInstance())
        parameters->EnableBerryCatchingMode();
    // Paired with ReportIdle in FinalStep under the same id; a path that left the mode without
    // FinalStep would leave this requester reported as active.
    GamePlay::ReportActive(mRequesterId);
    if (const auto field = GamePlay::LevelFieldInstance())
        if (const auto stars = field->DoubleZestrelModeFXInstance())
            stars->Start();
    if (const auto sounds = ZestrelGame::SoundsManagerInstance()) {
        sounds->StopAllBackGroundMusic();
        sounds->AddBackGroundMusic(&SoundsResources::GetDoubleZestrelModeBackGroundSound);
    }
    // These callbacks hold a bare this, so the object has to outlive the chain they start.
    mLogo->Show([this]() {
        SetFastPlaySpeed(1);
        mMixer->Show([this]() { OnMixerShown(); });
    });
}

void BerryCatching::OnMixerShown()
{
    // Cleared on each run, or flags left from an earlier one would let TestComplete end the mode
    // after the first part.
    mBoardCatchComplete = mMoveBonusesComplete = false;
    const auto tutorials = GamePlay::TutorialsInstance();
    // On the lesson level the catching waits until the tutorial calls back; elsewhere, or without
    // tutorials, it starts at once.
    if (BonusModeContext::IsCatchingLessonLevel() && tutorials)
        tutorials->OnBerryCatchingModeEnter([this]() { StartCatching(); });
    else
        StartCatching();
}

void BerryCatching::StartCatching()
{
    mMixer->CatchingWasStarted();
    // The first callback starts the bonuses for the moves left, the second reports the board's own
    // items as done. The two parts may end in either order, so both go through TestComplete.
    mBoardCatch->Start(
        mMixer->GetItemsSprite(),
        [this]() {
            mMoveBonuses->Start(mMixer->GetItemsSprite(), [this]() {
                mMoveBonusesComplete = true;
                TestComplete();
            });
        },
        [this]() {
            mBoardCatchComplete = true;
            TestComplete();
        });
}

void BerryCatching::TestComplete()
{
    if (mBoardCatchComplete && mMoveBonusesComplete)
        mMixer->Hide([this]() { FinalStep(); });
}

// Undoes what Start and the logo step set up: the speed goes from 1 to 5 for a designer in fast
// play, and the requester becomes idle. mIsActive is cleared before the callback, so a callback
// that calls Start again does not meet the error there.
void BerryCatching::FinalStep()
{
    SetFastPlaySpeed(5);
    GamePlay::ReportIdle(mRequesterId);
    mIsActive = false;
    GamePlay::TakeAndCall(mOnComplete);
}

void BerryCatching::OnResize()
{
    mLogo->OnResize();
    mBoardCatch->OnResize();
    mMixer->OnResize();
}

void BerryCatching::OnNormalizeCoords()
{
    CoordinatesNormalization::NormalizeCoords(mLayer);
    mLogo->OnNormalizeCoords();
    mBoardCatch->OnNormalizeCoords();
    mMixer->OnNormalizeCoords();
}

void BerryCatching::Delete()
{
    // The parts go before the layer they were added to is disposed. Clearing mOnComplete also
    // frees whatever the caller's function had captured.
    mLogo->Delete();
    mBoardCatch->Delete();
    mMixer->Delete();
    mMoveBonuses->Delete();
    mOnComplete = nullptr;
    mLayer->removeFromParent();
    mLayer->dispose();
}
