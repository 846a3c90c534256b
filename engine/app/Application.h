#pragma once

#include "engine/app/Lifecycle.h"
#include "engine/render/FrameStats.h"

#include <functional>
#include <memory>
#include <string>

union SDL_Event;

namespace engine {

class Clock;
class Stage;
class TouchProcessor;

// The program's frame loop over one graphics device: a resizable window, or an offscreen
// surface for headless runs. The logical stage's short side is 320 units and its long side
// follows the surface's aspect ratio; the whole surface shows the stage. Each frame: SDL
// events (touches, lifecycle, resizes), touch delivery, the main-thread services, the root
// clock, the stage's enter-frame event, render. Headless frames are a fixed 1/60 s; window
// frames take the real time passed (at most a quarter second). Anything thrown inside a
// frame goes to the lifecycle's uncaught-error hook.
class Application {
public:
    static constexpr float STAGE_SHORT_SIDE = 320.0f;
    static constexpr double HEADLESS_STEP = 1.0 / 60.0;

    struct Config {
        std::string title = "Zestrel";
        bool headless = false;
        // Window size in window coordinates, or the offscreen surface in pixels.
        int width = 480;
        int height = 854;
        std::uint32_t stageColor = 0x000000;
        // Deactivation stops the frames (no clock advances) until the next activation.
        bool stopWhenDeactivated = true;
        // Developer keys: F9 drops the graphics context and builds it again.
        bool debugKeys = false;
    };

    // Opens the graphics device; throws std::runtime_error when it cannot. One at a time.
    explicit Application(Config config);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application that exists now, or null.
    static Application* current();

    const std::shared_ptr<Stage>& stage() const { return stage_; }
    const std::shared_ptr<Clock>& rootClock() const { return rootClock_; }
    Lifecycle& lifecycle() { return *lifecycle_; }
    const std::shared_ptr<Lifecycle>& lifecycleHandle() const { return lifecycle_; }
    TouchProcessor& touchProcessor() { return *touches_; }
    bool headless() const { return config_.headless; }

    // Runs frames until the program leaves; returns the exit code.
    int run();
    // One frame of `seconds` (headless runs pass HEADLESS_STEP). Returns false once the
    // program is leaving.
    bool frame(double seconds);

    // The engine runs frames only while started; it starts started.
    void start();
    void stop();
    bool started() const { return started_; }

    // Every clock and the stage's frame event run this many times faster than real time;
    // touches keep real time. Must be finite and above 0 (std::invalid_argument).
    void setSpeedMultiplier(double multiplier);
    double speedMultiplier() const { return speedMultiplier_; }

    // Headless tools that look at no picture skip drawing: the frame still advances every
    // clock and counts, but nothing is rendered or shown (the frame-rendered hook is not called).
    void setDrawing(bool drawing) { drawing_ = drawing; }
    bool drawing() const { return drawing_; }

    // Frames run so far.
    int frameCount() const { return frameCount_; }
    const FrameStats& lastFrameStats() const;
    // Called after each frame is drawn, before it is shown (screenshots read it then).
    void setFrameRenderedHook(std::function<void(int frame)> hook) { frameRendered_ = std::move(hook); }

    // Draws the stage as it stands into the back buffer and runs no frame: no clock, touch or
    // poll moves and the frame count stays, so a run that skips drawing can take a picture
    // without changing what it plays. Throws std::runtime_error without a graphics context.
    void drawStill();
    // The back buffer as a PNG (opaque, as the window shows it). Throws std::runtime_error.
    void saveScreenshot(const std::string& path) const;

    // Logical stage size for a surface of the given pixels: short side 320, long side the
    // aspect ratio times 320 with the fraction dropped.
    static void stageSizeFor(int pixelWidth, int pixelHeight, float& width, float& height);
    // Follows a new surface size (called on window resizes).
    void updateViewport();

private:
    void handleEvent(const SDL_Event& event);

    Config config_;
    std::shared_ptr<Stage> stage_;
    std::shared_ptr<Clock> rootClock_;
    std::shared_ptr<Lifecycle> lifecycle_;
    std::unique_ptr<TouchProcessor> touches_;
    std::function<void(int)> frameRendered_;
    bool started_ = true;
    bool drawing_ = true;
    double speedMultiplier_ = 1.0;
    int frameCount_ = 0;
    uint64_t activateListener_ = 0;
    uint64_t deactivateListener_ = 0;
};

} // namespace engine
