#pragma once

#include "engine/input/TouchProcessor.h"

#include <vector>

namespace zestrel::test {

// Drives a touch processor like a finger or a mouse would, one frame per call: each call
// queues input and advances the processor by one 1/60 s frame, so it is delivered at once.
class SyntheticTouches {
public:
    explicit SyntheticTouches(engine::TouchProcessor& processor) : processor_(processor) {}

    void press(float x, float y, int id = 0) { send(id, engine::TouchPhase::Began, x, y); }
    void move(float x, float y, int id = 0) { send(id, engine::TouchPhase::Moved, x, y); }
    void release(float x, float y, int id = 0) { send(id, engine::TouchPhase::Ended, x, y); }
    void hover(float x, float y) { send(engine::TouchProcessor::MOUSE_ID, engine::TouchPhase::Hover, x, y); }
    // Press and release at one place, in two frames.
    void tap(float x, float y, int id = 0)
    {
        press(x, y, id);
        release(x, y, id);
    }
    // Press, then `steps` moves along the line, then release at the end.
    void drag(float x0, float y0, float x1, float y1, int steps = 4, int id = 0);
    // Advances frames with no input.
    void idle(int frames = 1);

private:
    void send(int id, engine::TouchPhase phase, float x, float y);
    engine::TouchProcessor& processor_;
};

} // namespace zestrel::test
