/*
 * Chooses the clock for a lesson's animation and starts or cancels alpha tweens on it. The clocks
 * are looked up on each call and not stored, so a change of level screen is picked up by the next
 * one.
 */
#include "GamePlay/Tutorials/LessonClocks.h"

#include "GamePlay/GamePlay.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/DisplayObject.h"

namespace LessonClocks {

std::shared_ptr<engine::Clock> Gameplay() { return ZestrelGame::GamePlayJuggler(); }

std::shared_ptr<engine::Clock> Tutorial()
{
    if (auto clock = GamePlay::TutorialJuggler())
        return clock;
    return Gameplay();
}

void Fade(const std::shared_ptr<engine::Clock>& clock, const std::shared_ptr<engine::DisplayObject>& object,
          double seconds, double alpha, const char* transition, std::function<void()> onComplete)
{
    // The callback runs before Fade returns here, so callers must have their state ready. With no
    // object there is only the callback.
    if (!clock || !object) {
        if (object)
            object->setAlpha(static_cast<float>(alpha));
        if (onComplete)
            onComplete();
        return;
    }
    clock->tween(object, seconds, transition)->fadeTo(alpha).setOnComplete(std::move(onComplete));
}

void StopFades(const std::shared_ptr<engine::DisplayObject>& object)
{
    if (!object)
        return;
    // Asks GamePlay directly because Tutorial() could fall back to the gameplay clock and name it
    // twice; a null clock is skipped.
    for (const auto& clock : {Gameplay(), GamePlay::TutorialJuggler()})
        if (clock)
            clock->removeTweens(object);
}

}  // namespace LessonClocks
