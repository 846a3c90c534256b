#pragma once

#include "engine/anim/Animatable.h"

namespace engine {

// An animatable that runs out by itself (a tween, a delayed call). Once finished it does
// nothing more, and the clock holding it drops it at its next advance.
class Transient : public Animatable {
public:
    bool finished() const { return finished_; }

protected:
    void finish() { finished_ = true; }

private:
    bool finished_ = false;
};

} // namespace engine
