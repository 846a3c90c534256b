/*
 * Runs a headless application against the real audio mixer and takes its lifecycle through
 * deactivate and activate. Simulated time comes from the frame steps and is summed by a counter on
 * the root clock, while sound runs in real time, so the waits pair each frame with a sleep. The
 * mixer has to follow the application's lifecycle handle before the switch for it to react.
 */
#include "engine/anim/Clock.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Sound.h"
#include "support/TestSounds.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <thread>

using namespace engine;

namespace {
struct SecondsCounter : Animatable {
    double total = 0;
    void advanceTime(double seconds) override { total += seconds; }
};
} // namespace

// The program in the background: no frame moves the clock and every sound holds; back in
// front, both go on where they were.
TEST(LifecycleServices, DeactivationStopsTheClockAndSilencesSound)
{
    testsupport::useDummyAudio();
    Application::Config config;
    config.headless = true;
    config.width = 320;
    config.height = 480;
    Application app(config);
    auto mixer = AudioMixer::instance();
    ASSERT_TRUE(mixer);
    mixer->followLifecycle(app.lifecycleHandle());

    auto counter = std::make_shared<SecondsCounter>();
    app.rootClock()->add(counter);
    std::string error;
    auto sound = Sound::decode(testsupport::makeMp3Tone(0.3), &error);
    ASSERT_TRUE(sound) << error;
    bool effectDone = false;
    // Repeats INT_MAX times, so it is still playing at the end, whereas the effect plays once and
    // reports its finish.
    auto music = mixer->play(sound, 0, INT_MAX, 0.8);
    auto effect = mixer->play(sound, 0, 1, 1.0, [&] { effectDone = true; });
    ASSERT_TRUE(music && effect);

    for (int i = 0; i < 6; ++i)
        app.frame(Application::HEADLESS_STEP);
    const double before = counter->total;
    // Six steps add up to 0.1 s, 1/60 s each; the tolerance absorbs rounding in the sum.
    EXPECT_NEAR(before, 0.1, 1e-9);

    app.lifecycle().deactivate();
    EXPECT_FALSE(mixer->active());
    EXPECT_EQ(Mix_Paused(music->channel()), 1);
    EXPECT_EQ(Mix_Paused(effect->channel()), 1);
    // 30 sleeps of 16 ms last at least 480 ms, longer than the 0.3 s tone, so an effect left
    // unpaused would have ended.
    for (int i = 0; i < 30; ++i) { // half a second of real time in the background
        app.frame(Application::HEADLESS_STEP);
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    // Exact equality works because not even a zero-error sum is involved: nothing may be added.
    EXPECT_EQ(counter->total, before);
    EXPECT_FALSE(effectDone); // held, not finished
    EXPECT_TRUE(effect->playing());

    app.lifecycle().activate();
    EXPECT_TRUE(mixer->active());
    EXPECT_EQ(Mix_Paused(music->channel()), 0);
    // Leaves as soon as the effect ends; the cap of 60 rounds, about a second, turns a stuck
    // effect into a failure instead of a hang.
    for (int i = 0; i < 60 && !effectDone; ++i) {
        app.frame(Application::HEADLESS_STEP);
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    EXPECT_TRUE(effectDone);
    EXPECT_GT(counter->total, before);
    EXPECT_TRUE(music->playing());
    mixer->stopAll();
}
