/*
 * Opens the graphics device, builds the stage, root clock, lifecycle and touch processor over it,
 * and steps them frame by frame. run() differs between the browser and other platforms, but either
 * way the work is done by frame(), which drains SDL events through handleEvent(), advances
 * touches, polls, clock and stage in that order, and then draws. The lifecycle receives what a
 * frame throws and says when the loop is to end. sCurrent holds the one application that may
 * exist, from the opening of its device to the end of its destructor.
 */
#include "engine/app/Application.h"

#include "engine/app/PackageLinks.h"
#include "engine/app/StartMarks.h"

#include "engine/anim/Clock.h"
#include "engine/bitmap/Bitmap.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadPoll.h"
#include "engine/display/Stage.h"
#include "engine/input/Cursor.h"
#include "engine/input/TextInput.h"
#include "engine/input/TouchProcessor.h"
#include "engine/render/Gpu.h"
#include "engine/render/Renderer.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

namespace {
Application* sCurrent = nullptr;
constexpr double MAX_FRAME_SECONDS = 0.25;
} // namespace

Application* Application::current() { return sCurrent; }

void Application::stageSizeFor(int pixelWidth, int pixelHeight, float& width, float& height)
{
    // A surface can report a zero side, which would divide by zero below. A 1920x1080 surface
    // gives 568x320 (568.9 with the fraction dropped), 480x854 gives 320x569, and a square one
    // takes the second branch as 320x320.
    pixelWidth = std::max(1, pixelWidth);
    pixelHeight = std::max(1, pixelHeight);
    if (pixelWidth > pixelHeight) {
        width = std::floor(STAGE_SHORT_SIDE * static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight));
        height = STAGE_SHORT_SIDE;
    } else {
        width = STAGE_SHORT_SIDE;
        height = std::floor(STAGE_SHORT_SIDE * static_cast<float>(pixelHeight) / static_cast<float>(pixelWidth));
    }
}

Application::Application(Config config) : config_(std::move(config))
{
    if (sCurrent)
        throw std::runtime_error("an application is already running");
#ifdef __EMSCRIPTEN__
    // Before anything reads the package: the paths its duplicates were packed under.
    static const int linked = linkPackageCopies("/");
    (void)linked;
#endif
    Gpu& gpu = Gpu::instance();
    if (gpu.window())
        gpu.shutdown(); // a surface left by earlier drawing (tests); the application makes its own
    if (config_.headless)
        gpu.createOffscreen(config_.width, config_.height);
    else
        gpu.createWindow(config_.title, config_.width, config_.height, true);
    // Set only once the device is open, so a throw above leaves the place free for another
    // attempt.
    sCurrent = this;

    float w = 0, h = 0;
    int pw = 0, ph = 0;
    gpu.drawableSize(pw, ph);
    stageSizeFor(pw > 0 ? pw : config_.width, ph > 0 ? ph : config_.height, w, h);
    stage_ = Stage::create(w, h, config_.stageColor);
    rootClock_ = std::make_shared<Clock>();
    lifecycle_ = std::make_shared<Lifecycle>();
    touches_ = std::make_unique<TouchProcessor>(stage_);
    // Needs both the stage and the touch processor, so it comes after them.
    updateViewport();

    // With stopWhenDeactivated, an activation starts the frames whoever stopped them, including a
    // stop() called by the program itself.
    activateListener_ = lifecycle_->addEventListener(Lifecycle::ACTIVATE, [this](Event&) {
        if (config_.stopWhenDeactivated)
            start();
    });
    deactivateListener_ = lifecycle_->addEventListener(Lifecycle::DEACTIVATE, [this](Event&) {
        // Touches are cancelled on every deactivation, even when the frames go on.
        touches_->cancelTouches();
        if (config_.stopWhenDeactivated)
            stop();
    });
}

Application::~Application()
{
    // The listeners capture this, while lifecycleHandle() lets others keep the lifecycle alive
    // longer, so they must be removed here. The touch processor and the stage are let go before
    // the graphics device shuts down.
    lifecycle_->removeEventListener(Lifecycle::ACTIVATE, activateListener_);
    lifecycle_->removeEventListener(Lifecycle::DEACTIVATE, deactivateListener_);
    touches_.reset();
    rootClock_->purge();
    stage_->removeChildren();
    stage_.reset();
    Cursor::release();
    Gpu::instance().shutdown();
    sCurrent = nullptr;
}

void Application::updateViewport()
{
    Gpu& gpu = Gpu::instance();
    int pw = 0, ph = 0;
    gpu.drawableSize(pw, ph);
    if (pw <= 0 || ph <= 0) {
        pw = config_.width;
        ph = config_.height;
    }
    // Window coordinates and pixels differ on high-density displays: a 480x854 window may have
    // 960x1708 pixels. Drawing uses the pixels, while touches are mapped from window coordinates
    // to stage units.
    int ww = pw, wh = ph;
    if (gpu.window())
        SDL_GetWindowSize(gpu.window(), &ww, &wh);
    float w = 0, h = 0;
    stageSizeFor(pw, ph, w, h);
    // Compared before the setters overwrite the old values. The viewport counts too, because
    // different surfaces can share a stage size: 480x854 and 960x1708 both give 320x569.
    const bool changed = w != stage_->stageWidth() || h != stage_->stageHeight() ||
                         stage_->viewPort().width != static_cast<float>(pw) ||
                         stage_->viewPort().height != static_cast<float>(ph);
    stage_->setStageSize(w, h);
    stage_->setViewPort(Rectangle(0, 0, static_cast<float>(pw), static_cast<float>(ph)));
    touches_->setView(static_cast<float>(ww), static_cast<float>(wh), w, h);
    // Sent last, so that listeners find the stage, viewport and touch mapping already updated.
    if (changed)
        stage_->dispatchResize(pw, ph);
}

void Application::setSpeedMultiplier(double multiplier)
{
    if (!std::isfinite(multiplier) || multiplier <= 0)
        throw std::invalid_argument("Application::setSpeedMultiplier - needs a finite value above 0, got " + std::to_string(multiplier));
    speedMultiplier_ = multiplier;
}

void Application::start()
{
    started_ = true;
}

void Application::stop()
{
    started_ = false;
}

const FrameStats& Application::lastFrameStats() const { return Gpu::instance().renderer().lastFrame(); }

void Application::handleEvent(const SDL_Event& event)
{
    // SDL can send both events for one resize; the second then finds nothing changed and sends no
    // further resize to the stage.
    if (event.type == SDL_WINDOWEVENT &&
        (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED)) {
        updateViewport();
        return;
    }
    if (config_.debugKeys && event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.sym == SDLK_F9) {
        Log::info("debug key: rebuilding the graphics context");
        Gpu::instance().rebuildContext();
        return;
    }
    // Text input is offered the event first, then touches, and the lifecycle gets what they leave.
    // Window events go on to the lifecycle even when the touch processor has used them.
    if (TextInput::handleSdlEvent(event))
        return;
    if (touches_->handleSdlEvent(event) && event.type != SDL_WINDOWEVENT)
        return;
    lifecycle_->handleSdlEvent(event);
}

bool Application::frame(double seconds)
{
    // After a stall of 3 s the game moves on by 0.25 s, not by a jump of 3.
    seconds = std::clamp(seconds, 0.0, MAX_FRAME_SECONDS);
    // Has its own try, so a throwing handler does not cost the frame. It does end the polling, and
    // events still queued wait for the next frame.
    try {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            handleEvent(event);
    } catch (...) {
        lifecycle_->reportUncaughtError(std::current_exception());
    }
    if (lifecycle_->exitRequested())
        return false;

    Gpu& gpu = Gpu::instance();
    // Stopped, or the graphics context is gone: no frame, so no clock moves.
    if (!started_ || !gpu.hasContext()) {
        // Main-thread services are polled even while stopped, and one of them may ask to exit, so
        // that is checked again afterwards.
        try {
            MainThreadPoll::pollAll();
        } catch (...) {
            lifecycle_->reportUncaughtError(std::current_exception());
        }
        return !lifecycle_->exitRequested();
    }

    try {
        // The update time covers touches, polls, clock and stage, but not the event handling
        // above.
        const auto begin = std::chrono::steady_clock::now();
        touches_->advanceTime(seconds);
        MainThreadPoll::pollAll();
        rootClock_->advanceTime(seconds * speedMultiplier_);
        stage_->advanceTime(seconds * speedMultiplier_);
        if (!drawing_) {
            ++frameCount_;
            return !lifecycle_->exitRequested();
        }
        Renderer& renderer = gpu.renderer();
        renderer.setUpdateSeconds(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        renderer.renderFrame(*stage_);
        // Counted before the hook, which thus sees 1 for the first frame. The hook must come
        // before the swap, after which the back buffer's content is no longer defined.
        ++frameCount_;
        StartMarks::frameDrawn();
        if (frameRendered_)
            frameRendered_(frameCount_);
        gpu.swapBuffers();
    } catch (...) {
        lifecycle_->reportUncaughtError(std::current_exception());
    }
    return !lifecycle_->exitRequested();
}

#ifdef __EMSCRIPTEN__
// clang-format off
// The size the page gives the game: the canvas's parent box, in CSS pixels.
EM_JS(int, zestrel_frame_size, (int* width, int* height), {
    const canvas = Module.canvas;
    const box = canvas && canvas.parentElement;
    if (!box)
        return 0;
    HEAP32[width >> 2] = Math.max(1, Math.floor(box.clientWidth));
    HEAP32[height >> 2] = Math.max(1, Math.floor(box.clientHeight));
    return 1;
});
// clang-format on

// The page's back action (its own button, the history's back) reaches the game as the
// device's back key, on the next frame like any key.
extern "C" EMSCRIPTEN_KEEPALIVE void zestrel_back_key()
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = SDLK_AC_BACK;
    event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&event);
    // The release follows at once, so the key is not left held down.
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    SDL_PushEvent(&event);
}

namespace {
double sLastFrameMs = 0;
int sFrameWidth = 0;
int sFrameHeight = 0;

void browserFrame(void* application)
{
    auto& app = *static_cast<Application*>(application);
    int width = 0, height = 0;
    // The stored size starts at 0x0, so the first frame always applies the page's size. Later ones
    // touch the window only when the box has changed.
    if (zestrel_frame_size(&width, &height) && (width != sFrameWidth || height != sFrameHeight)) {
        sFrameWidth = width;
        sFrameHeight = height;
        if (SDL_Window* window = Gpu::instance().window()) {
            SDL_SetWindowSize(window, width, height);
            app.updateViewport();
        }
    }
    const double now = emscripten_get_now();
    const double elapsed = (now - sLastFrameMs) / 1000.0;
    sLastFrameMs = now;
    if (!app.frame(elapsed))
        emscripten_cancel_main_loop();
}
} // namespace

// The browser owns the loop: a frame on each of its animation frames, so run() returns at
// once and the application must outlive it.
int Application::run()
{
    // Without this the first frame would count all the time since the page's clock began.
    sLastFrameMs = emscripten_get_now();
    emscripten_set_main_loop_arg(browserFrame, this, 0, false);
    return 0;
}
#else
int Application::run()
{
    using SteadyClock = std::chrono::steady_clock;
    auto last = SteadyClock::now();
    const auto frameTime = std::chrono::microseconds(16667);
    while (true) {
        // The null event leaves whatever arrives in the queue for frame() to poll. The wait ends
        // after 100 ms at the latest, so services are still polled, and the clock is reset so that
        // time asleep is not played.
        if (!started_ && !config_.headless) {
            // Stopped: sleep until something happens instead of spinning.
            SDL_WaitEventTimeout(nullptr, 100);
            last = SteadyClock::now();
        }
        const auto now = SteadyClock::now();
        const double elapsed =
            config_.headless ? HEADLESS_STEP : std::chrono::duration<double>(now - last).count();
        last = now;
        if (!frame(elapsed))
            break;
        if (!config_.headless) {
            // Fills the frame up to about 1/60 s, in whole milliseconds rounded down: after 5 ms
            // of work it sleeps 11 ms.
            const auto spent = SteadyClock::now() - now;
            if (spent < frameTime)
                SDL_Delay(static_cast<Uint32>(std::chrono::duration_cast<std::chrono::milliseconds>(frameTime - spent).count()));
        }
    }
    return lifecycle_->exitCode();
}
#endif

void Application::drawStill()
{
    Gpu& gpu = Gpu::instance();
    if (!gpu.hasContext())
        throw std::runtime_error("no graphics context to draw the stage with");
    // Not swapped, so the picture stays in the back buffer for saveScreenshot().
    gpu.renderer().renderFrame(*stage_);
}

void Application::saveScreenshot(const std::string& path) const
{
    Renderer& renderer = Gpu::instance().renderer();
    int pw = 0, ph = 0;
    Gpu::instance().drawableSize(pw, ph);
    if (pw <= 0 || ph <= 0)
        throw std::runtime_error("no picture to save to " + path);
    std::vector<std::uint32_t> pixels;
    renderer.readPixels(0, 0, pw, ph, pixels);
    Bitmap bitmap(pw, ph);
    auto& out = bitmap.pixels();
    for (size_t i = 0; i < pixels.size() && i < out.size(); ++i)
        out[i] = pixels[i] | 0xFF000000u; // what the window shows: colours over black, opaque
    bitmap.savePng(path);
}

} // namespace engine
