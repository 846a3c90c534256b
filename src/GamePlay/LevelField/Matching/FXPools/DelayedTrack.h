#pragma once

#include <utility>

#include "engine/anim/Animatable.h"

namespace DelayedTrack {

// Waits out the delay, then advances the player by the whole step; true once it has ended.
template <class Player>
bool Advance(double& delay, Player& player, double seconds)
{
    delay -= seconds;
    if (delay > 0) return false;
    player.advanceTime(seconds);
    return !player.IsActive();
}

// Takes the stored completion out of its field before calling it, so that it may start again.
template <class Callback, class... Args>
void Finish(Callback& stored, Args&&... args)
{
    auto callback = std::move(stored);
    stored = nullptr;
    if (callback) callback(std::forward<Args>(args)...);
}

// Advances every player of a list; true while any of them still plays.
template <class Players>
bool AdvanceAll(Players& players, double seconds)
{
    bool anyActive = false;
    for (auto& player : players) {
        player->advanceTime(seconds);
        anyActive = anyActive || player->IsActive();
    }
    return anyActive;
}

}  // namespace DelayedTrack
