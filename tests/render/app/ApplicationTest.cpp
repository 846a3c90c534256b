/*
 * Runs the application headless and drives its frame loop from outside, either through
 * HeadlessRunner or by calling frame with a fixed step. Window, key and quit input is pushed into
 * SDL's event queue and takes effect in the next frame. The tests then look at what comes out:
 * screenshots and statistics, clock time, listener calls, the value frame returns and the exit
 * code. Several of them build on an earlier frame, so the order of pushes and frames matters.
 */
#include "engine/anim/Clock.h"
#include "engine/app/Application.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/TestScene.h"
#include "engine/bitmap/Bitmap.h"
#include "engine/core/Log.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/events/EnterFrameEvent.h"
#include "engine/input/BackKeyEvent.h"
#include "engine/input/TouchEvent.h"
#include "engine/input/TouchProcessor.h"
#include "engine/render/Gpu.h"
#include "engine/render/Renderer.h"
#include "support/OffscreenStage.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

using namespace engine;
using zestrel::test::testOutputPath;

namespace {

Application::Config headless(int w = 320, int h = 480)
{
    Application::Config c;
    c.headless = true;
    c.width = w;
    c.height = h;
    return c;
}

// Counts the seconds the clock gives it.
struct TimeCounter : Animatable {
    double total = 0;
    void advanceTime(double s) override { total += s; }
};

// Throws on its second call only, so a test can see a good frame, a failing one and, if the loop
// goes on, good ones after it.
struct Thrower : Animatable {
    int calls = 0;
    void advanceTime(double) override
    {
        if (++calls == 2)
            throw std::runtime_error("boom in a frame");
    }
};

// The event carries the id of the application's real window, so an Application has to exist before
// this is called. Nothing happens until the next frame takes the event from the queue.
void pushWindowEvent(Uint8 what)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = SDL_GetWindowID(Gpu::instance().window());
    SDL_PushEvent(&e);
}

// Sends only the press, without a release, and sets just the key code.
void pushKey(SDL_Keycode key)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

// A file that cannot be opened gives an empty vector, not an error, so a missing output shows up
// in whatever parses the bytes.
std::vector<uint8_t> readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST(Application, headlessRunnerWritesScreenshotsAndStatistics)
{
    const std::string shotEarly = testOutputPath("headless_scene_frame5.png");
    const std::string shotLast = testOutputPath("headless_scene_last.png");
    const std::string stats = testOutputPath("headless_stats.json");
    const std::string script = testOutputPath("headless_touches.txt");
    // Outputs of an earlier run are deleted first; otherwise an old file could pass for one
    // written now.
    std::remove(shotEarly.c_str());
    std::remove(shotLast.c_str());
    std::remove(stats.c_str());
    {
        std::ofstream out(script);
        // Each line gives frame, phase and position. Press and release come in successive frames,
        // which makes the two touches counted below.
        out << "# tap the first card\n3 began 80 130\n4 ended 80 130\n";
    }
    Application app(headless());
    auto scene = TestScene::show(app);
    ASSERT_GT(scene->numChildren(), 8);

    int touchesSeen = 0;
    app.touchProcessor().addStageListener([&](TouchEvent& e) { touchesSeen += int(e.touches().size()); });

    HeadlessRunner::Options options;
    options.frames = 12;
    // Frame 0 stands for the last frame, here the twelfth.
    options.screenshots = {{shotEarly, 5}, {shotLast, 0}};
    options.touchScript = script;
    options.statsPath = stats;
    HeadlessRunner(options).run(app);

    EXPECT_EQ(app.frameCount(), 12);
    EXPECT_EQ(touchesSeen, 2);
    for (const auto& path : {shotEarly, shotLast}) {
        Bitmap picture = Bitmap::decode(readAll(path), path);
        EXPECT_EQ(picture.width(), 320);
        EXPECT_EQ(picture.height(), 480);
        // Not a blank frame: the title's light glyphs over the dark background.
        int light = 0;
        // Counts pixels in the top 50 rows whose green value exceeds 200; more than 200 of these
        // 16000 pixels must be that light.
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 320; ++x)
                if (((picture.getPixel(x, y) >> 8) & 0xFF) > 200)
                    ++light;
        EXPECT_GT(light, 200) << path;
    }
    nlohmann::json doc = nlohmann::json::parse(readAll(stats));
    EXPECT_EQ(doc["framesRendered"], 12);
    // One entry for each of the 12 frames, although only two pictures were asked for.
    ASSERT_EQ(doc["frames"].size(), 12u);
    for (const auto& f : doc["frames"]) {
        EXPECT_GT(f["drawCalls"].get<int>(), 5);
        EXPECT_GT(f["triangles"].get<int>(), 20);
        EXPECT_GE(f["renderMs"].get<double>(), 0.0);
    }
    EXPECT_GT(doc["summary"]["averageDrawCalls"].get<double>(), 5);
    EXPECT_DOUBLE_EQ(doc["frameSeconds"].get<double>(), 1.0 / 60);
}

// A run that asks for pictures draws those frames only, so a long run costs neither the
// driver's time nor (on a threaded software rasteriser) memory for every frame; the pictures
// are those of a run that draws every frame. Statistics are every frame's, so all are drawn.
TEST(Application, theHeadlessRunnerDrawsOnlyTheFramesItIsAskedFor)
{
    // Plays one complete run and returns the picture taken at shotAt. The application is local to
    // the call, so the first run's is gone before the second starts. The number of drawn frames
    // goes out through the reference, as the result is the bitmap.
    const auto picture = [](int frames, int shotAt, bool stats, int& drawn) {
        const std::string shot = testOutputPath("headless_only_asked_" + std::to_string(stats) + ".png");
        std::remove(shot.c_str());
        Application app(headless(160, 240));
        TestScene::show(app);
        HeadlessRunner::Options options;
        options.frames = frames;
        // Two pictures are asked for, one at shotAt and one of the last frame, hence two drawn
        // frames out of 600 when no statistics are wanted.
        options.screenshots = {{shot, shotAt}, {shot + ".last.png", 0}};
        if (stats)
            options.statsPath = testOutputPath("headless_only_asked.json");
        HeadlessRunner runner(options);
        runner.run(app);
        EXPECT_EQ(app.frameCount(), frames);
        EXPECT_TRUE(app.drawing()) << "the application draws again after the run";
        drawn = runner.framesDrawn();
        return Bitmap::decode(readAll(shot), shot);
    };
    int drawnAll = 0, drawnAsked = 0;
    const Bitmap everyFrame = picture(600, 45, true, drawnAll);
    const Bitmap asked = picture(600, 45, false, drawnAsked);
    EXPECT_EQ(drawnAll, 600);
    EXPECT_EQ(drawnAsked, 2) << "frame 45 and the last";
    ASSERT_EQ(asked.width(), everyFrame.width());
    ASSERT_EQ(asked.height(), everyFrame.height());
    // The scene's bottom line (its lowest 24 of 480 units) shows how fast frames were drawn.
    const int statsLine = asked.height() - asked.height() * 24 / 480;
    // For a picture 240 high the limit is 240 - 240 * 24 / 480 = 228, so rows 0 to 227 are
    // compared.
    int differ = 0, light = 0;
    for (int y = 0; y < statsLine; ++y)
        for (int x = 0; x < asked.width(); ++x) {
            // The pixels must match exactly: skipping the drawing may not skip any of the time or
            // state that leads up to frame 45.
            differ += asked.getPixel(x, y) != everyFrame.getPixel(x, y);
            light += ((asked.getPixel(x, y) >> 8) & 0xFF) > 200;
        }
    EXPECT_EQ(differ, 0) << "frame 45 looks otherwise when the frames before it are not drawn";
    EXPECT_GT(light, 50) << "a blank picture";
}

TEST(Application, aFailingOutputIsReported)
{
    Application app(headless(64, 64));
    HeadlessRunner::Options options;
    options.frames = 2;
    options.statsPath = "/proc/no/such/stats.json";
    EXPECT_THROW(HeadlessRunner(options).run(app), std::runtime_error);
    // The bad statistics path is cleared, so the second exception can only come from the missing
    // script.
    options.statsPath.clear();
    options.touchScript = "/nonexistent/script.txt";
    EXPECT_THROW(HeadlessRunner(options).run(app), std::runtime_error);
}

TEST(Application, framesAdvanceTheRootClockByFixedSteps)
{
    Application app(headless(64, 96));
    EXPECT_FLOAT_EQ(app.stage()->stageWidth(), 320);
    EXPECT_FLOAT_EQ(app.stage()->stageHeight(), 480);
    // The stage keeps its 320 by 480 units whatever the window size; a window 64 wide gives 64 /
    // 320 = 0.2 pixels per unit.
    EXPECT_FLOAT_EQ(app.stage()->contentScaleFactor(), 0.2f);
    auto counter = std::make_shared<TimeCounter>();
    app.rootClock()->add(counter);
    int enterFrames = 0;
    app.stage()->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++enterFrames; });
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(app.frame(Application::HEADLESS_STEP));
    // Thirty steps of a sixtieth of a second make half a second. The small tolerance allows for
    // rounding in the sum.
    EXPECT_NEAR(counter->total, 0.5, 1e-9);
    EXPECT_EQ(enterFrames, 30);
    EXPECT_EQ(app.frameCount(), 30);
}

TEST(Application, theSpeedMultiplierScalesEveryClockButNotTouches)
{
    Application app(headless(64, 96));
    auto counter = std::make_shared<TimeCounter>();
    app.rootClock()->add(counter);
    double stageTime = 0;
    app.stage()->addEventListener(Event::ENTER_FRAME, [&](Event& event) {
        stageTime += static_cast<EnterFrameEvent&>(event).passedTime();
    });
    app.setSpeedMultiplier(5);
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(app.frame(Application::HEADLESS_STEP));
    app.setSpeedMultiplier(1);
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(app.frame(Application::HEADLESS_STEP));
    // Six frames at five times the speed give 6 * 5 / 60 = 0.5 and six at normal speed another
    // 0.1. The stage's own frame time has to agree with the clock's.
    EXPECT_NEAR(counter->total, 0.6, 1e-9);
    EXPECT_NEAR(stageTime, 0.6, 1e-9);
    // NaN is listed separately because it compares false with every number, so a plain test for
    // zero or less would let it through. A refused value leaves the multiplier as it was.
    for (const double refused : {0.0, -1.0, std::nan("")})
        EXPECT_THROW(app.setSpeedMultiplier(refused), std::invalid_argument) << refused;
    EXPECT_EQ(app.speedMultiplier(), 1.0);
}

TEST(Application, deactivationStopsFramesUntilActivation)
{
    Application app(headless(64, 64));
    auto counter = std::make_shared<TimeCounter>();
    app.rootClock()->add(counter);
    std::vector<std::string> events;
    app.lifecycle().addEventListener(Lifecycle::ACTIVATE, [&](Event&) { events.push_back("activate"); });
    app.lifecycle().addEventListener(Lifecycle::DEACTIVATE, [&](Event&) { events.push_back("deactivate"); });
    auto button = Quad::create(100, 100);
    app.stage()->addChild(button);
    std::vector<std::string> phases;
    button->addEventListener(Event::TOUCH, [&](Event& e) {
        for (auto& t : static_cast<TouchEvent&>(e).touches())
            phases.push_back(touchPhaseName(t->phase()));
    });
    app.frame(Application::HEADLESS_STEP);
    // A finger has to be down when the application is deactivated, or there would be no press to
    // cancel.
    app.touchProcessor().enqueue(0, TouchPhase::Began, 10, 10);
    app.frame(Application::HEADLESS_STEP);

    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED); // one deactivation for both
    app.frame(Application::HEADLESS_STEP);
    EXPECT_EQ(events, (std::vector<std::string>{"deactivate"}));
    EXPECT_FALSE(app.started());
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "ended"})) << "the press is cancelled";
    // Taken after the frame that handled the deactivation, so the ten calls below must leave both
    // values exactly as they are.
    const double before = counter->total;
    const int frames = app.frameCount();
    for (int i = 0; i < 10; ++i)
        app.frame(Application::HEADLESS_STEP);
    EXPECT_EQ(counter->total, before);
    EXPECT_EQ(app.frameCount(), frames);

    // Restoring and regaining focus count as one activation, and the frame that handles them
    // already moves the clock again.
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    app.frame(Application::HEADLESS_STEP);
    EXPECT_EQ(events, (std::vector<std::string>{"deactivate", "activate"}));
    EXPECT_TRUE(app.started());
    EXPECT_GT(counter->total, before);
}

TEST(Application, backKeyReachesListenersAndLeavesWhenNobodyHandlesIt)
{
    Application app(headless(64, 64));
    int backs = 0;
    bool handle = true;
    auto id = app.lifecycle().addEventListener(BackKeyEvent::BACK_KEY, [&](Event& e) {
        ++backs;
        if (handle)
            static_cast<BackKeyEvent&>(e).preventDefault();
    });
    // Escape and the device's back key both arrive as a back key event, while the letter does not,
    // which gives two. Because the listener prevents the default, frame keeps returning true.
    pushKey(SDLK_ESCAPE);
    EXPECT_TRUE(app.frame(Application::HEADLESS_STEP));
    pushKey(SDLK_AC_BACK);
    EXPECT_TRUE(app.frame(Application::HEADLESS_STEP));
    pushKey(SDLK_a);
    EXPECT_TRUE(app.frame(Application::HEADLESS_STEP));
    EXPECT_EQ(backs, 2);

    int exits = 0;
    app.lifecycle().addEventListener(Lifecycle::EXIT, [&](Event&) { ++exits; });
    handle = false;
    pushKey(SDLK_ESCAPE);
    // With the default no longer prevented, the same key requests the exit: frame returns false,
    // EXIT fires once and the code is 0.
    EXPECT_FALSE(app.frame(Application::HEADLESS_STEP));
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(app.lifecycle().exitCode(), 0);
    app.lifecycle().removeEventListener(BackKeyEvent::BACK_KEY, id);
}

TEST(Application, errorsEscapingAFrameGoToTheHookAndTheLoopGoesOn)
{
    Application app(headless(64, 64));
    auto thrower = std::make_shared<Thrower>();
    app.rootClock()->add(thrower);
    std::vector<std::string> reports;
    app.lifecycle().setUncaughtErrorHook([&](const Lifecycle::UncaughtError& e) {
        reports.push_back(e.message);
        EXPECT_TRUE(e.error);
    });
    // The second of the four frames throws, yet frame still returns true. The thrower stays in the
    // clock afterwards, so it is called all four times and reported once.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(app.frame(Application::HEADLESS_STEP));
    EXPECT_EQ(reports, (std::vector<std::string>{"boom in a frame"}));
    EXPECT_EQ(thrower->calls, 4);
}

TEST(Application, withoutAHookAnEscapedErrorEndsTheProgramWithCode1)
{
    Application app(headless(64, 64));
    app.rootClock()->add(std::make_shared<Thrower>());
    // The sink is silenced so the expected error does not clutter the test output. It is shared by
    // the whole program, so the old one is put back afterwards.
    auto oldSink = Log::setSink([](Log::Level, const std::string&) {});
    EXPECT_TRUE(app.frame(Application::HEADLESS_STEP));
    EXPECT_FALSE(app.frame(Application::HEADLESS_STEP));
    Log::setSink(oldSink);
    EXPECT_EQ(app.lifecycle().exitCode(), 1);
    // The exit is already requested by now, so run returns with the stored code.
    EXPECT_EQ(app.run(), 1);
}

TEST(Application, theDebugKeyRebuildsTheContextAndTheSceneDrawsTheSame)
{
    Application::Config config = headless();
    config.debugKeys = true;
    Application app(config);
    TestScene::show(app);
    std::vector<std::uint32_t> before, after;
    // The render-texture card (third row, left) holds still; its pixels must come back.
    auto grab = [&](std::vector<std::uint32_t>& out) {
        // The pixels are read inside the hook, while the frame just rendered can still be read.
        // The hook is removed after the frame because it refers to the caller's vector.
        app.setFrameRenderedHook([&](int) { Gpu::instance().renderer().readPixels(20, 250, 120, 80, out); });
        app.frame(Application::HEADLESS_STEP);
        app.setFrameRenderedHook(nullptr);
    };
    app.frame(Application::HEADLESS_STEP);
    grab(before);
    // The counter proves that the context was really rebuilt; equal pixels alone would also appear
    // if the key had done nothing.
    const auto generation = Gpu::instance().contextGeneration();
    pushKey(SDLK_F9);
    app.frame(Application::HEADLESS_STEP);
    EXPECT_GT(Gpu::instance().contextGeneration(), generation);
    grab(after);
    ASSERT_EQ(before.size(), after.size());
    int differing = 0;
    // A difference of up to 3 is accepted, as the render texture is drawn anew in the rebuilt
    // context.
    for (size_t i = 0; i < before.size(); ++i)
        if (!zestrel::test::colorNear(before[i], after[i], 3))
            ++differing;
    EXPECT_EQ(differing, 0);
    app.saveScreenshot(testOutputPath("headless_scene_after_context_rebuild.png"));
}

TEST(Application, aQuitRequestEndsTheLoop)
{
    Application app(headless(64, 64));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(app.run(), 0);
    EXPECT_TRUE(app.lifecycle().exitRequested());
}

TEST(Application, aScreenshotOfAFrameThatWasNotDrawnIsAnError)
{
    Application app(headless(64, 64));
    app.frame(Application::HEADLESS_STEP); // takes the window's own start-up events
    // An inactive application renders no frames, so the picture asked for at frame 2 can never be
    // taken. The runner has to report that and not end quietly without the file.
    app.lifecycle().deactivate();
    ASSERT_FALSE(app.started());
    HeadlessRunner::Options options;
    options.frames = 3;
    options.screenshots = {{testOutputPath("never_drawn.png"), 2}};
    EXPECT_THROW(HeadlessRunner(options).run(app), std::runtime_error);
}
