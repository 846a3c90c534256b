/*
 * Plays the logo's entrance over the middle of the board. Show centres the container, starts the
 * star burst and begins a chain of three tweens: pop in, slow growth, fade out. The burst and the
 * chain run side by side, and each sets its own flag. TestDone hides the container and calls back
 * when both flags are set.
 */
#include "GamePlay/LevelField/BerryCatching/ZestrelModeLogo/ZestrelModeLogo.h"

#include "Common/AnimationUtils/QuillonTransitions.h"
#include "Common/Resources/PopupAssetsResources.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/FrameStep.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelField/BerryCatching/BonusModeContext.h"
#include "GamePlay/LevelField/BerryCatching/ZestrelModeLogo/StarsExplosion.h"
#include "GamePlay/LevelField/EffectSounds.h"
#include "engine/anim/Transitions.h"
#include "engine/anim/Tween.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

ZestrelModeLogo::ZestrelModeLogo()
    : mContainer(std::make_shared<engine::DisplayObjectContainer>())
    , mBurst(std::make_shared<StarsExplosion>())
{
    mContainer->setVisible(false);
    mContainer->setTouchable(false);
    const auto pictures = ZestrelGame::PopupAssetsResourcesInstance();
    mLogo = ImageRoutines::NewDefaultImage(pictures ? pictures->GetTexture("menu_logo") : nullptr);
}

void ZestrelModeLogo::Show(std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("ZestrelModeLogo::Show - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    GamePlay::ReportActive(mRequesterId);
    // Reset before either part starts, as flags from an earlier Show would satisfy TestDone too
    // soon.
    mLogoDone = mBurstDone = false;
    const double cell = BonusModeContext::CellSize();
    // Half the board's size in stage units: 8 cells of 50 put the centre at 200.
    mContainer->setX(static_cast<float>(BonusModeContext::LevelWidth() * cell / 2));
    mContainer->setY(static_cast<float>(BonusModeContext::LevelHeight() * cell / 2));
    // The last run ended faded and scaled to 0.7, hence scale and alpha are set afresh for the pop
    // in.
    mContainer->setScale(0);
    mContainer->setAlpha(1);
    mContainer->setVisible(true);
    // Both children are added at every Show because the end of a run takes them out again.
    mBurst->AddToParent(mContainer);
    mContainer->addChild(mLogo);
    PlayEffectSound([](const SoundsResources& sounds) { return sounds.GetEnterToDoubleZestrelModeSound(); });
    mBurst->Start(30, [this]() {
        mBurst->RemoveFromParent();
        mBurstDone = true;
        TestDone();
    });
    const auto clock = ZestrelGame::GamePlayJuggler();
    if (!clock)
        return;
    // Each tween starts from the completion of the one before. The chain lasts 0.3 + 1.8 + 0.3 =
    // 2.4 s, about twice as long as the burst, and normally finishes last.
    clock->tween(mContainer, 0.3, QuillonTransitions::CIRCLE_OUT)
        ->scaleTo(ZestrelGame::IsMobile() ? 1.3 : 1)
        .setOnComplete([this]() {
            const auto clock = ZestrelGame::GamePlayJuggler();
            // The slow growth acts on the logo alone, by 0.1 over its current scale, and leaves
            // the container's scale to the outer tweens.
            clock->tween(mLogo, 1.8)->scaleTo(mLogo->scaleX() + 0.1).setOnComplete([this]() {
                const auto clock = ZestrelGame::GamePlayJuggler();
                clock->tween(mContainer, 0.3, engine::Transitions::EASE_IN_OUT_BACK)
                    ->fadeTo(0)
                    .scaleTo(0.7)
                    .setOnComplete([this]() {
                        mLogo->removeFromParent();
                        mLogoDone = true;
                        TestDone();
                    });
            });
        });
}

void ZestrelModeLogo::TestDone()
{
    // The first part to finish returns here; only the second closes the run.
    if (!mLogoDone || !mBurstDone)
        return;
    mContainer->setVisible(false);
    // The state is settled before the callback, which may call Show again.
    mIsActive = false;
    GamePlay::ReportIdle(mRequesterId);
    GamePlay::TakeAndCall(mOnComplete);
}

void ZestrelModeLogo::OnNormalizeCoords()
{
    CoordinatesNormalization::NormalizeCoords(mContainer);
    CoordinatesNormalization::NormalizeCoords(mLogo);
}

void ZestrelModeLogo::Delete()
{
    // The tweens' callbacks hold a plain this, so they are removed before the objects they animate
    // are disposed.
    if (const auto clock = ZestrelGame::GamePlayJuggler()) {
        clock->removeTweens(mContainer);
        clock->removeTweens(mLogo);
    }
    mLogo->removeFromParent();
    mLogo->dispose();
    mBurst->Delete();
    mContainer->removeFromParent();
    mContainer->dispose();
    mOnComplete = nullptr;
}
