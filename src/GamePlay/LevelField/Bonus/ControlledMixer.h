#pragma once

// The bonus mode's mixer; it is not shown yet, so it is never moved.
class ControlledMixer {
public:
    bool MixerWasMoved() const { return mMovedDistance > 190; }

private:
    double mMovedDistance = 0;
};
