/*
 * Turns scripted gestures into queued touch events and advances the processor by one frame after
 * each, so a drag of four steps takes six frames.
 */
#include "support/SyntheticTouches.h"

namespace zestrel::test {

void SyntheticTouches::send(int id, engine::TouchPhase phase, float x, float y)
{
    processor_.enqueue(id, phase, x, y);
    processor_.advanceTime(1.0 / 60.0);
}

void SyntheticTouches::drag(float x0, float y0, float x1, float y1, int steps, int id)
{
    press(x0, y0, id);
    // Counting from 1 skips the start point, which the press already covered.
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        move(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, id);
    }
    release(x1, y1, id);
}

void SyntheticTouches::idle(int frames)
{
    for (int i = 0; i < frames; ++i)
        processor_.advanceTime(1.0 / 60.0);
}

} // namespace zestrel::test
