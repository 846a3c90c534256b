#pragma once

#include "engine/app/Application.h"

namespace zestrel::test {

// While one lives, the application's frames advance every clock, touch and poll as drawn
// frames do, but draw nothing: a test draws only the frames it looks at, and a wait for a
// game-time limit (a purchase's, a life's refill, a notice's) costs the game's updates only.
// GameRun::Shot draws the stage as it stands before it saves the picture. When it goes, the
// application draws as it did before.
class UndrawnFrames {
public:
    explicit UndrawnFrames(engine::Application& app) : mApp(app), mWasDrawing(app.drawing()) { app.setDrawing(false); }
    ~UndrawnFrames() { mApp.setDrawing(mWasDrawing); }
    UndrawnFrames(const UndrawnFrames&) = delete;
    UndrawnFrames& operator=(const UndrawnFrames&) = delete;

    // Passes this much game time in the headless runs' fixed frames, none of them drawn and
    // none of them waiting for an answer from outside (GameRun::Step keeps to real time while
    // one is out): for a test that waits out one of the game's own time limits.
    void PassTime(double seconds)
    {
        const int frames = static_cast<int>(seconds / engine::Application::HEADLESS_STEP + 0.5);
        for (int i = 0; i < frames; ++i)
            mApp.frame(engine::Application::HEADLESS_STEP);
    }

private:
    engine::Application& mApp;
    bool mWasDrawing;
};

} // namespace zestrel::test
