#include "engine/audio/AudioMixer.h"
#include "engine/audio/Sound.h"
#include "engine/core/MainThreadPoll.h"
#include "engine/core/WorkerPool.h"
#include "support/PollUntil.h"
#include "support/TestSounds.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <string>
#include <thread>
#include <vector>

using engine::AudioMixer;
using engine::Sound;
using testsupport::pollFor;
using testsupport::pollUntil;

namespace {

struct AudioFixture : ::testing::Test {
    void SetUp() override
    {
        testsupport::useDummyAudio();
        mixer = AudioMixer::instance();
        ASSERT_TRUE(mixer);
        mixer->stopAll();
        mixer->activate();
    }
    std::shared_ptr<Sound> tone(double seconds)
    {
        const std::string bytes = testsupport::makeMp3Tone(seconds);
        EXPECT_FALSE(bytes.empty()) << "sox could not make the MP3";
        std::string error;
        auto sound = Sound::decode(bytes, &error);
        EXPECT_TRUE(sound) << error;
        return sound;
    }
    // Seconds of sound the mixer made from play() until the sound stopped by itself, counted
    // in the samples it mixed: a loaded machine stretches the wall clock, not the samples.
    // Within one mixing buffer of the truth.
    double timeToComplete(const std::shared_ptr<Sound>& sound, double start, int loops)
    {
        struct Count {
            std::atomic<long long> bytes{0};
            std::atomic<int> channel{-1};
            std::atomic<long long> endedAt{-1};
        };
        static Count count;
        count.channel = -1;
        count.endedAt = -1;
        Mix_SetPostMix(
            [](void*, Uint8*, int length) {
                const long long mixed = count.bytes += length;
                const int channel = count.channel;
                if (channel >= 0 && count.endedAt < 0 && !Mix_Playing(channel))
                    count.endedAt = mixed;
            },
            nullptr);
        // The mixer's own post-mix hook is nobody's when this ends, however it ends.
        struct Unhook {
            ~Unhook() { Mix_SetPostMix(nullptr, nullptr); }
        } unhook;
        bool done = false;
        SDL_LockAudio();
        auto channel = mixer->play(sound, start, loops, 1.0, [&] { done = true; });
        const long long began = count.bytes;
        if (channel)
            count.channel = channel->channel();
        SDL_UnlockAudio();
        EXPECT_TRUE(channel);
        EXPECT_TRUE(pollUntil([&] { return done && count.endedAt >= 0; }));
        return static_cast<double>(count.endedAt - began) / (mixer->frequency() * mixer->frameBytes());
    }
    std::shared_ptr<AudioMixer> mixer;
};

} // namespace

TEST_F(AudioFixture, DecodesMp3FromMemoryAndRejectsGarbage)
{
    auto sound = tone(0.5);
    ASSERT_TRUE(sound);
    // The encoder pads a little at both ends.
    EXPECT_NEAR(sound->length(), 0.5, 0.08);

    std::string error;
    EXPECT_FALSE(Sound::decode(std::string(4096, 'x'), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Sound::decode(std::string(), &error));

    // Decoded when first played: refused up front all the same, and then the same sound.
    for (const std::string& garbage : {std::string(4096, 'x'), std::string()}) {
        error.clear();
        EXPECT_FALSE(Sound::decodeWhenPlayed(garbage, &error));
        EXPECT_FALSE(error.empty());
    }
    const auto later = Sound::decodeWhenPlayed(testsupport::makeMp3Tone(0.5), &error);
    ASSERT_TRUE(later) << error;
    EXPECT_DOUBLE_EQ(later->length(), sound->length());
    EXPECT_EQ(static_cast<Mix_Chunk*>(later->chunk())->alen, static_cast<Mix_Chunk*>(sound->chunk())->alen);
    EXPECT_TRUE(mixer->play(later, 0, 0, 1.0, nullptr));

    // Decoded ahead on the workers: the same sound, ready without the player's thread
    // decoding it; dropped while it decodes, it leaks nothing (the sanitizer run).
    const auto ahead = Sound::decodeWhenPlayed(testsupport::makeMp3Tone(0.5), &error);
    ASSERT_TRUE(ahead) << error;
    ahead->decodeAhead();
    ASSERT_TRUE(pollUntil([&] { return ahead->ready(); }));
    EXPECT_DOUBLE_EQ(ahead->length(), sound->length());
    EXPECT_EQ(static_cast<Mix_Chunk*>(ahead->chunk())->alen, static_cast<Mix_Chunk*>(sound->chunk())->alen);
    Sound::decodeWhenPlayed(testsupport::makeMp3Tone(2.0), &error)->decodeAhead();
}

// The main thread's poll is no worker's to touch: a decoding ahead that reached the mixer
// itself registered it again there while the main thread polled (a use after free under
// load). With the workers held until the probe is in, the poll's order shows it: the mixer,
// in the list before the probe, reports a finished sound before the probe's turn.
TEST_F(AudioFixture, DecodingAheadLeavesTheMainThreadsPollAlone)
{
    auto& pool = engine::WorkerPool::shared();
    if (pool.threads() == 0)
        GTEST_SKIP() << "no worker threads";
    struct Gate : engine::WorkerPool::Job {
        std::atomic<bool> open{false};
        void run() override
        {
            while (!open)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    struct Probe : engine::Pollable {
        std::vector<std::string>* order = nullptr;
        void poll() override { order->push_back("probe"); }
    };

    std::vector<std::string> order;
    ASSERT_TRUE(mixer->play(tone(0.05), 0, 0, 1.0, [&] { order.push_back("mixer"); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // over, not yet polled

    std::vector<std::shared_ptr<Gate>> gates;
    for (int i = 0; i < pool.threads(); ++i) {
        gates.push_back(std::make_shared<Gate>());
        pool.submit(gates.back());
    }
    std::string error;
    const auto ahead = Sound::decodeWhenPlayed(testsupport::makeMp3Tone(0.5), &error);
    ASSERT_TRUE(ahead) << error;
    ahead->decodeAhead(); // waits behind the gates
    auto probe = std::make_shared<Probe>();
    probe->order = &order;
    engine::MainThreadPoll::add(probe);
    for (auto& gate : gates)
        gate->open = true;
    for (int waited = 0; !ahead->ready() && waited < 10000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(ahead->ready());

    engine::MainThreadPoll::pollAll();
    EXPECT_EQ(order, (std::vector<std::string>{"mixer", "probe"}));
    engine::MainThreadPoll::remove(probe.get());
}

TEST_F(AudioFixture, CompletionArrivesFromThePollOnlyWhenASoundEndsByItself)
{
    auto sound = tone(0.2);
    ASSERT_TRUE(sound);
    int completed = 0;
    auto channel = mixer->play(sound, 0, 0, 1.0, [&] { ++completed; });
    ASSERT_TRUE(channel);
    EXPECT_TRUE(channel->playing());
    std::this_thread::sleep_for(std::chrono::milliseconds(600)); // over, but not yet polled
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(channel->playing());
    ASSERT_TRUE(pollUntil([&] { return completed == 1; }));
    EXPECT_FALSE(channel->playing());

    // A stopped sound reports nothing, now or later.
    auto stopped = mixer->play(sound, 0, 0, 1.0, [&] { ++completed; });
    ASSERT_TRUE(stopped);
    stopped->stop();
    EXPECT_FALSE(stopped->playing());
    pollFor(0.5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(mixer->playingCount(), 0);
}

TEST_F(AudioFixture, LoopCountsAndStartPositionSetTheDuration)
{
    auto sound = tone(1.0);
    ASSERT_TRUE(sound);
    // Within two mixing buffers of 1024 samples (23 ms each).
    const double length = sound->length();
    EXPECT_NEAR(timeToComplete(sound, 0, 2), 2 * length, 0.05);            // two plays in all
    EXPECT_NEAR(timeToComplete(sound, 0.9, 1), length - 0.9, 0.05);        // the tail only
    EXPECT_NEAR(timeToComplete(sound, 0.8, 3), 3 * (length - 0.8), 0.05); // each loop starts again from the position

    // Endless music does not end by itself; its volume is the channel's.
    auto music = mixer->play(sound, 0, INT_MAX, 0.25);
    ASSERT_TRUE(music);
    EXPECT_EQ(Mix_Volume(music->channel(), -1), 32);
    music->setVolume(0.5);
    EXPECT_EQ(Mix_Volume(music->channel(), -1), 64);
    pollFor(1.3);
    EXPECT_TRUE(music->playing());
    music->stop();
}

TEST_F(AudioFixture, NoChannelWhenAllArePlaying)
{
    auto sound = tone(0.3);
    ASSERT_TRUE(sound);
    mixer->setChannelCount(3);
    std::vector<std::shared_ptr<engine::SoundChannel>> playing;
    for (int i = 0; i < 3; ++i) {
        playing.push_back(mixer->play(sound, 0, INT_MAX));
        ASSERT_TRUE(playing.back()) << i;
    }
    EXPECT_FALSE(mixer->play(sound));
    EXPECT_FALSE(mixer->play(nullptr));
    EXPECT_FALSE(mixer->play(sound, 5.0)); // past the end: nothing to play

    playing[1]->stop();
    auto again = mixer->play(sound);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->channel(), playing[1]->channel());
    mixer->stopAll();
    mixer->setChannelCount(AudioMixer::DEFAULT_CHANNELS);
}

TEST_F(AudioFixture, DeactivationSilencesAndActivationResumes)
{
    auto sound = tone(0.3);
    ASSERT_TRUE(sound);
    bool done = false;
    auto channel = mixer->play(sound, 0, 0, 1.0, [&] { done = true; });
    ASSERT_TRUE(channel);
    mixer->deactivate();
    EXPECT_EQ(Mix_Paused(channel->channel()), 1);
    bool lateDone = false;
    auto late = mixer->play(sound, 0, 0, 1.0, [&] { lateDone = true; }); // waits as well
    ASSERT_TRUE(late);
    EXPECT_EQ(Mix_Paused(late->channel()), 1);
    pollFor(0.8);
    EXPECT_FALSE(done);
    EXPECT_FALSE(lateDone);

    mixer->activate();
    EXPECT_EQ(Mix_Paused(channel->channel()), 0);
    EXPECT_TRUE(pollUntil([&] { return done && lateDone; }));
}
