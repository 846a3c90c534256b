#pragma once

// One named sound slot of the sound delayer.
struct DelayedSoundProperties {
    double minTime = 0;
    double thresholdTime = 0;
    double timeFromLastPlay = 0;
    double nextSoundDelay = 0;
};
