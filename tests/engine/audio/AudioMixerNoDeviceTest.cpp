#include "engine/audio/AudioMixer.h"
#include "engine/audio/Sound.h"
#include "support/PollUntil.h"
#include "support/TestSounds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

using engine::AudioMixer;
using engine::Sound;

namespace {

// The mixer is one per process, so the device must fail before anything opens it: the
// check runs in a fresh child process.
int PlayWithoutADevice()
{
    const std::string bytes = testsupport::makeMp3Tone(0.3);
    ::setenv("SDL_AUDIODRIVER", "alsa", 1);
    ::setenv("AUDIODEV", "zestrel-no-such-device", 1);
    const auto mixer = AudioMixer::instance();
    if (!mixer || !mixer->isOpen() || !mixer->silent())
        return 10;
    std::string error;
    const auto sound = Sound::decode(bytes, &error);
    if (!sound || sound->length() < 0.2)
        return 11; // a sound keeps its length, so what waits for it waits as long
    bool ended = false;
    const auto start = std::chrono::steady_clock::now();
    const auto channel = mixer->play(sound, 0, 1, 1.0, [&] { ended = true; });
    if (!channel)
        return 12;
    if (!testsupport::pollUntil([&] { return ended; }, 5.0))
        return 13; // the end report still comes, so chains that wait on it go on
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (took < 0.15)
        return 14;
    mixer->deactivate();
    mixer->activate();
    mixer->stopAll();
    return 0;
}

} // namespace

TEST(AudioMixerNoDevice, RunsSilentWithEverySoundsLengthAndEndReport)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(PlayWithoutADevice()), ::testing::ExitedWithCode(0), "");
}
