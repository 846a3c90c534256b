#pragma once

namespace engine {

// Anything a Clock can advance: frame clips, tweens, delayed calls, clocks themselves,
// and game components that do per-frame work.
class Animatable {
public:
    virtual ~Animatable() = default;
    virtual void advanceTime(double seconds) = 0;
};

} // namespace engine
