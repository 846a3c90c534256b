#pragma once

#include "engine/anim/Animatable.h"

// Frame-rate meter: a sample every ten frames, and the plain mean of all samples, which
// goes out with every analytics event.
class FpsMeter : public engine::Animatable {
public:
    static double current_fps;
    static double avg_fps;

    void advanceTime(double seconds) override;

private:
    int mFrames = 0;
    double mElapsed = 0;
    double mSum = 0;
    double mSamples = 0;
};
