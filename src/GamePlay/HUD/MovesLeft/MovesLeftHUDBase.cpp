/*
 * Keeps a moves counter's digits, warning and effects in step with the gameplay parameters.
 * UpdateHUD takes the count from ShownMoves, redraws the digits and switches the warning, while
 * the gameplay clock drives advanceTime, which hands the time on to the warning. MakeDigits must
 * run before MakeWarning, which passes the same digits on, and UpdateHUD needs both to have run.
 */
#include "GamePlay/HUD/MovesLeft/MovesLeftHUDBase.h"

#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/Utils/FloatingText.h"
#include "Common/Utils/RasterDigitText.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/HUD/MovesLeft/MovesLeftCountWarningAnimation.h"
#include "GamePlay/GamePlay.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/anim/Transitions.h"

void MovesLeftHUDBase::MakeDigits(const std::string& prefix, double x, double y)
{
    mDigits = std::make_shared<RasterDigitText>(UtilFunctions::GetTexturesVectorFromResources(0, 9, prefix));
    mDigits->kerning(1);
    mDigits->setTouchable(false);
    mDigits->setX(static_cast<float>(x));
    mDigits->setY(static_cast<float>(y));
}

void MovesLeftHUDBase::MakeWarning()
{
    mWarning = std::make_shared<MovesLeftCountWarningAnimation>(mDigits);
}

void MovesLeftHUDBase::Register()
{
    // shared_from_this needs an owning shared_ptr, so this cannot be called from a constructor.
    // Without a clock the counter is simply not registered.
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->add(shared_from_this());
}

int MovesLeftHUDBase::ShownMoves() const
{
    const auto parameters = ZestrelGame::GamePlayParametersInstance();
    // With 7 moves left and 3 bonus moves started the result is 4. Missing parameters count as 0
    // moves, so the result can be negative.
    return (parameters ? parameters->MovesLeft() : 0) - mBonusMovesStarted;
}

void MovesLeftHUDBase::UpdateHUD()
{
    const int shown = ShownMoves();
    // The digit display draws digits only: a count below zero would show nonsense.
    mDigits->setText(std::to_string(shown < 0 ? 0 : shown));
    // The width changes with the text, as from "10" to "9", so the pivot is centred again each
    // time; otherwise the digits would shift and scale off centre.
    mDigits->setPivotX(mDigits->width() / 2);
    mDigits->setPivotY(mDigits->height() / 2);
    if (shown <= WARNING_MOVES)
        mWarning->TurnWarningOn();
    else
        mWarning->TurnWarningOff();
    AfterNumberUpdate();
}

void MovesLeftHUDBase::OnGameEnded()
{
    mWarning->TurnWarningOff();
}

void MovesLeftHUDBase::GetGlobalPosition(engine::Point& out)
{
    out = mSprite->localToGlobal(engine::Point(mDigits->x(), mDigits->y()));
}

void MovesLeftHUDBase::advanceTime(double seconds)
{
    mWarning->advanceTime(seconds);
}

void MovesLeftHUDBase::FloatText(int count, const engine::Point& stagePoint, double dx, double dy) const
{
    // Above the HUD in the level screen; a counter shown on its own floats over its parent.
    auto layer = GamePlay::RewardingMessagesSprite();
    if (!layer)
        layer = mSprite->parent();
    if (!layer)
        return;
    // The text becomes a child of the layer, so the stage point has to be converted to the layer's
    // own coordinates.
    const engine::Point local = layer->globalToLocal(stagePoint);
    FloatingText::Factory("+" + std::to_string(count), local.x, local.y, dx, dy, ADDED_MOVES_COLOUR)->AddToParent(layer);
}

void MovesLeftHUDBase::Pulse(const std::shared_ptr<engine::DisplayObject>& object, std::function<void()> onComplete)
{
    const auto clock = ZestrelGame::GamePlayJuggler();
    std::weak_ptr<engine::DisplayObject> weak = object;
    clock->tween(object, 0.2, engine::Transitions::EASE_OUT)
        ->scaleTo(1.4)
        .setOnComplete([weak, done = std::move(onComplete)]() mutable {
            const auto target = weak.lock();
            const auto clock = ZestrelGame::GamePlayJuggler();
            // If the object or the clock is gone when the swell ends, the chain stops here and
            // onComplete is not called.
            if (!target || !clock)
                return;
            clock->tween(target, 0.2, engine::Transitions::EASE_IN)->scaleTo(1).setOnComplete(std::move(done));
        });
}

void MovesLeftHUDBase::Delete()
{
    // Leaving the clock comes first, so no further time step reaches the warning once it is
    // deleted. The null checks allow for a counter whose digits or warning were never made.
    if (const auto clock = ZestrelGame::GamePlayJuggler()) {
        clock->remove(this);
        clock->removeTweens(mSprite);
        if (mDigits)
            clock->removeTweens(mDigits);
    }
    if (mWarning)
        mWarning->Delete();
    DisposeSprite();
}
