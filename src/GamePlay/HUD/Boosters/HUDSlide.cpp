/*
 * Slides a HUD part between two points in 0.2 seconds while fading it in or out. An arriving part
 * becomes visible before the tween, a leaving one is hidden only after it.
 */
#include "GamePlay/HUD/Boosters/HUDSlide.h"

#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/anim/Transitions.h"
#include "engine/display/DisplayObjectContainer.h"

void SlideHUDPart(const std::shared_ptr<engine::DisplayObjectContainer>& sprite, double fromX, double fromY, double toX,
                  double toY, bool comingIn, std::function<void()> onComplete)
{
    constexpr double SLIDE_TIME = 0.2;
    sprite->setX(static_cast<float>(fromX));
    sprite->setY(static_cast<float>(fromY));
    if (comingIn)
        sprite->setVisible(true);
    // Held weakly so that the completion does not keep the sprite alive. The caller's callback
    // runs even if the sprite is gone.
    std::weak_ptr<engine::DisplayObjectContainer> moved = sprite;
    ZestrelGame::GamePlayJuggler()
        ->tween(sprite, SLIDE_TIME, engine::Transitions::EASE_OUT)
        ->moveTo(toX, toY)
        .fadeTo(comingIn ? 1 : 0)
        .setOnComplete([moved, comingIn, done = std::move(onComplete)] {
            if (const auto target = moved.lock(); target && !comingIn)
                target->setVisible(false);
            if (done)
                done();
        });
}
