/*
 * Pulses two pieces by setting the same scale on both at each tick, from VisualiseHint until half
 * a second has passed or Stop is called.
 */
#include "GamePlay/LevelField/Hints/HintVisualiser.h"

#include <cmath>

#include "GamePlay/Items/VisibleItem.h"

double HintVisualiser::ScaleAt(double p)
{
    // The factor 1 - p fades the wave: the scale is 1 at p = 0, about 1.27 at p = 0.1 and 1 again
    // at p = 1.
    return 1 + std::sin(15 * p) * (1 - p) * 0.3;
}

void HintVisualiser::VisualiseHint(int x1, int y1, int x2, int y2)
{
    // Puts a pair still pulsing back to scale 1 before the pointers are replaced.
    Stop();
    mFirst = mItemAt(x1, y1);
    mSecond = mItemAt(x2, y2);
    mTime = 0;
    mComplete = false;
}

void HintVisualiser::Stop()
{
    if (mComplete)
        return;
    for (const auto& item : {mFirst, mSecond})
        if (item)
            item->SetScale(1, 1);
    mFirst.reset();
    mSecond.reset();
    mComplete = true;
}

void HintVisualiser::advanceTime(double seconds)
{
    if (mComplete)
        return;
    mTime += seconds;
    const double p = mTime / PULSE_TIME;
    if (p >= 1) {
        Stop();
        return;
    }
    const double scale = ScaleAt(p);
    for (const auto& item : {mFirst, mSecond})
        if (item)
            item->SetScale(scale, scale);
}

void HintVisualiser::Delete()
{
    mFirst.reset();
    mSecond.reset();
    mComplete = true;
    mItemAt = nullptr;
}
