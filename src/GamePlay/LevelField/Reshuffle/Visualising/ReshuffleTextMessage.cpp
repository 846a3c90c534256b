/*
 * Plays the message as a chain of tween, delayed call and tween on the gameplay clock, each step
 * starting the next from its completion. Start puts the text into the layer supplied by GamePlay,
 * and Finish takes it out and reports the end. The steps capture this object, so Delete has to
 * cancel them before the object goes away.
 */
#include "GamePlay/LevelField/Reshuffle/Visualising/ReshuffleTextMessage.h"

#include "Common/GameOptions/VisibleStage.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelFieldArea.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/anim/Transitions.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/text/TextField.h"

ReshuffleTextMessage::ReshuffleTextMessage()
{
    const int width = ZestrelGame::IsMobile() ? 256 : 220;
    mText = TextFieldRoutines::NewDefaultTextField(width, 32, UtilFunctions::GetTranslatedString("Reshuffle/MainMessage"), 22, 0x940303);
    engine::GlowFilter glow;
    glow.color = 0xFFFFFF;
    glow.alpha = 1;
    // The blur follows the scale factor, so the outline keeps its proportion to the text: a factor
    // of 2 gives a blur of 6.
    glow.blurX = glow.blurY = static_cast<float>(3 * CoordinatesNormalization::ScaleFactor());
    glow.strength = 10;
    mText->setFilters({glow});
}

void ReshuffleTextMessage::Start(std::function<void()> onComplete)
{
    if (mActive)
        UtilFunctions::FatalError("ReshuffleTextMessage::Start - called when is active");
    mActive = true;
    mOnComplete = std::move(onComplete);
    if (const auto layer = GamePlay::ReshuffleMessageSprite())
        layer->addChild(mText);
    // Places the text for the present layout before it is first seen.
    OnResize();
    // Zero width with the height already at 1.2: the text opens sideways only.
    mText->setScaleX(0);
    mText->setScaleY(1.2f);
    const auto clock = ZestrelGame::GamePlayJuggler();
    if (!clock) {
        // Without a clock nothing can animate, so the callback comes before Start returns. Callers
        // must have their own state ready by then.
        Finish();
        return;
    }
    clock->tween(mText, 0.7, engine::Transitions::EASE_OUT_ELASTIC)->animate("scaleX", 1.2).setOnComplete([this] {
        const auto clock = ZestrelGame::GamePlayJuggler();
        if (!clock)
            return;
        mPause = clock->delayCall([this] {
            // The handle is kept only while the wait is pending, so Delete has a call to cancel
            // only when there is one.
            mPause.reset();
            if (const auto clock = ZestrelGame::GamePlayJuggler())
                clock->tween(mText, 0.3, engine::Transitions::EASE_IN_BACK)
                    ->animate("scaleX", 0)
                    .animate("scaleY", 0)
                    .setOnComplete([this] { Finish(); });
        }, 1);
    });
}

// The flag is cleared before the callback, so the callback may call Start again without meeting
// the fatal error.
void ReshuffleTextMessage::Finish()
{
    mText->removeFromParent();
    mActive = false;
    GamePlay::TakeAndCall(mOnComplete);
}

void ReshuffleTextMessage::OnResize()
{
    const auto area = GamePlay::LevelFieldAreaInstance();
    const double left = area ? area->LevelFieldLeftOffset() : 0;
    const double right = area ? area->LevelFieldRightOffset() : 0;
    const double top = area ? area->LevelFieldTopOffset() : 0;
    const double bottom = area ? area->LevelFieldBottomOffset() : 0;
    // The middle of the space between the side offsets: left 100, right 0 and width 800 give 450.
    // Without an area the offsets are 0 and this is the stage's middle.
    mText->setX(static_cast<float>((left + (VisibleStage::Width() - right)) / 2));
    mText->setY(static_cast<float>((top + (VisibleStage::Height() - bottom)) / 2));
}

void ReshuffleTextMessage::OnNormalizeCoords()
{
    CoordinatesNormalization::NormalizeCoords(mText);
}

void ReshuffleTextMessage::Delete()
{
    if (mText) {
        if (const auto clock = ZestrelGame::GamePlayJuggler()) {
            // removeTweens covers the text's tweens only. The pause is a separate entry on the
            // clock and has to be removed by its handle.
            clock->removeTweens(mText);
            if (mPause)
                clock->remove(mPause);
        }
        mText->removeFromParent();
    }
    mPause.reset();
    // Dropped without being called: a deleted message does not report completion.
    mOnComplete = nullptr;
    mActive = false;
}
