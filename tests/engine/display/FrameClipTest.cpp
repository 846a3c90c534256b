/*
 * Plays a four-frame clip on a clock stepped by hand and checks the frame shown and the number of
 * COMPLETE events. One step is 0.05 s, half a frame at 10 frames per second, so positions can be
 * worked out exactly. The fixture registers the clip with the clock and counts completions before
 * each test.
 */
#include "engine/anim/Clock.h"
#include "engine/display/FrameClip.h"
#include "engine/render/Texture.h"
#include "support/SteppedClock.h"

#include <gtest/gtest.h>

using namespace engine;
using zestrel::test::SteppedClock;

namespace {

std::vector<std::shared_ptr<Texture>> frames(int n)
{
    std::vector<std::shared_ptr<Texture>> out;
    // The lowest colour byte tells the frames apart: 0, 40, 80 and 120 for four of them.
    for (int i = 0; i < n; ++i)
        out.push_back(Texture::fromColor(16, 16, 0xFF000000u | (uint32_t(i) * 40)));
    return out;
}

struct FrameClipFixture : ::testing::Test {
    // Members are built in this order: `clip` takes `textures` and `step` takes `clock`, so
    // neither pair may be swapped.
    std::vector<std::shared_ptr<Texture>> textures = frames(4);
    std::shared_ptr<FrameClip> clip = FrameClip::create(textures, 10.0f); // 0.4 s in all
    std::shared_ptr<Clock> clock = std::make_shared<Clock>();
    SteppedClock step{clock, 0.05};
    int completions = 0;

    void SetUp() override
    {
        clock->add(clip);
        clip->addEventListener(Event::COMPLETE, [this](Event&) { ++completions; });
    }
};

} // namespace

TEST_F(FrameClipFixture, showsEachFrameForItsTimeAndLoops)
{
    // Two steps to a frame; the ninth check falls at 0.4 s, where the clip has wrapped to frame 0.
    const int expected[] = {0, 0, 1, 1, 2, 2, 3, 3, 0, 0};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(clip->currentFrame(), expected[i]) << "after " << i * 0.05 << " s";
        EXPECT_EQ(clip->texture(), textures[size_t(clip->currentFrame())]);
        step.frames(1);
    }
    EXPECT_EQ(completions, 1);
    step.frames(10);
    // Twenty steps make 1.0 s, which passes the end at 0.4 s and at 0.8 s.
    EXPECT_EQ(completions, 2);
}

TEST_F(FrameClipFixture, withoutLoopItCompletesOnceAndStaysOnTheLastFrame)
{
    clip->setLoop(false);
    step.seconds(0.35);
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_EQ(completions, 0);
    step.seconds(0.05);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(clip->isComplete());
    step.seconds(1.0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(clip->currentFrame(), 3);
    // Playing again starts over.
    clip->play();
    EXPECT_EQ(clip->currentFrame(), 0);
    step.seconds(0.4);
    EXPECT_EQ(completions, 2);
}

TEST_F(FrameClipFixture, pauseStopAndSetFrame)
{
    step.seconds(0.15);
    clip->pause();
    step.seconds(1.0);
    // 0.15 s lies in frame 1, and the second spent paused adds nothing.
    EXPECT_EQ(clip->currentFrame(), 1);
    // Jumps to the start of frame 3 at 0.3 s, and the texture follows even while paused. After
    // play(), one step reaches 0.35 s, still frame 3, and the next wraps to frame 0.
    clip->setCurrentFrame(3);
    EXPECT_EQ(clip->texture(), textures[3]);
    clip->play();
    step.frames(1);
    EXPECT_EQ(clip->currentFrame(), 3);
    step.frames(1);
    EXPECT_EQ(clip->currentFrame(), 0);
    clip->stop();
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(clip->currentFrame(), 0);
    // An index past the end is clamped to the last frame rather than refused.
    clip->setCurrentFrame(99);
    EXPECT_EQ(clip->currentFrame(), 3);
}

TEST_F(FrameClipFixture, changingTheFrameRateKeepsThePlace)
{
    step.seconds(0.25); // in frame 2, half-way
    EXPECT_EQ(clip->currentFrame(), 2);
    // The whole clip now lasts 0.2 s, so the old position of 0.25 s would be past its end.
    // Half-way through frame 2 is now 0.125 s, and one step leads to 0.175 s in frame 3.
    clip->setFps(20.0f); // now 0.05 s per frame
    EXPECT_EQ(clip->currentFrame(), 2);
    step.frames(1);
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_DOUBLE_EQ(clip->totalTime(), 0.2);
    EXPECT_THROW(clip->setFps(0), std::invalid_argument);
    EXPECT_THROW(FrameClip::create({}, 10), std::invalid_argument);
}

TEST_F(FrameClipFixture, aListenerMayRemoveTheClipFromItsClock)
{
    clip->setLoop(false);
    // Removes the clip while the clock is advancing it. The fixture's counting listener is
    // registered too and must still see exactly one completion.
    clip->addEventListener(Event::COMPLETE, [this](Event&) { clock->remove(clip.get()); });
    step.seconds(0.5);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(clock->contains(clip.get()));
}
