/*
 * Measures speed in blocks of ten frames: ten calls totalling 0.2 seconds set current_fps to 50.
 */
#include "FpsMeter.h"

double FpsMeter::current_fps = 0;
double FpsMeter::avg_fps = 0;

void FpsMeter::advanceTime(double seconds)
{
    mElapsed += seconds;
    if (++mFrames < 10)
        return;
    if (mElapsed > 0) {
        current_fps = 10 / mElapsed;
        mSum += current_fps;
        ++mSamples;
        avg_fps = mSum / mSamples;
    }
    mFrames = 0;
    mElapsed = 0;
}
