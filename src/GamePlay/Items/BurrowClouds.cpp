/*
 * Plays two short cloud clips one after the other and lets the caller swap the animal between
 * them. Start shows the first clip; its COMPLETE event starts the second and runs onSwitch, and
 * the second's COMPLETE event ends the run and calls onComplete. A clip is on the game clock only
 * while it plays. The object stays active from Start to the end of the second clip, and another
 * Start in that time is fatal.
 */
#include "GamePlay/Items/BurrowClouds.h"

#include <utility>
#include <vector>

#include "Common/Utils/ClipRoutines.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/UtilFunctions.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/FrameClip.h"
#include "engine/events/Event.h"

namespace {

// A number given twice holds its picture for two frames. Seven entries at 30 frames a second last
// about 0.23 s. The clip starts out hidden and stopped, and waits for Play.
std::shared_ptr<engine::FrameClip> CloudsClip(std::initializer_list<int> numbers)
{
    std::vector<std::shared_ptr<engine::Texture>> frames;
    for (const int n : numbers)
        UtilFunctions::GetTexturesVectorFromResources(n, n, "burrowClouds_", &frames);
    auto clip = ClipRoutines::NewDefaultClip(frames, BurrowClouds::FPS);
    clip->setLoop(false);
    clip->setTouchable(false);
    clip->setVisible(false);
    clip->stop();
    return clip;
}

}  // namespace

// The first clip ends on picture 3 and the second begins with it, so the clouds do not jump at the
// switch.
BurrowClouds::BurrowClouds(const std::string& animal)
    : mStartedTwiceFatal("AppearingClouds(" + animal + ")::Start - called when is active")
    , mCloudsBefore(CloudsClip({0, 0, 1, 1, 2, 2, 3}))
    , mCloudsAfter(CloudsClip({3, 4, 4, 5, 5, 6, 6}))
{
    mSprite->setTouchable(false);
    mSprite->addChild(mCloudsBefore);
    mSprite->addChild(mCloudsAfter);
    mFirstListener = mCloudsBefore->addEventListener(engine::Event::COMPLETE, [this](engine::Event&) { OnFirstClipEnded(); });
    mSecondListener = mCloudsAfter->addEventListener(engine::Event::COMPLETE, [this](engine::Event&) { OnSecondClipEnded(); });
}

// Rewinds the clip before playing, so the same two clips serve every Start.
void BurrowClouds::Play(const std::shared_ptr<engine::FrameClip>& clip)
{
    CoordinatesNormalization::NormalizeCoords(clip);
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->add(clip);
    clip->setCurrentFrame(0);
    clip->play();
    clip->setVisible(true);
}

void BurrowClouds::Start(std::function<void()> onSwitch, std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError(mStartedTwiceFatal);
    mIsActive = true;
    mOnSwitch = std::move(onSwitch);
    mOnComplete = std::move(onComplete);
    Play(mCloudsBefore);
}

void BurrowClouds::OnFirstClipEnded()
{
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->remove(mCloudsBefore);
    mCloudsBefore->setVisible(false);
    // The second clip is already showing when onSwitch runs, so the animal changes behind the
    // clouds.
    Play(mCloudsAfter);
    if (auto onSwitch = std::exchange(mOnSwitch, nullptr))
        onSwitch();
}

void BurrowClouds::OnSecondClipEnded()
{
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->remove(mCloudsAfter);
    mCloudsAfter->setVisible(false);
    // Cleared before the callback, which may therefore call Start again.
    mIsActive = false;
    if (auto done = std::exchange(mOnComplete, nullptr))
        done();
}

// Stops a run midway without calling either callback. The loop goes over pointers to the members
// so that reset empties the members themselves, and a repeated call skips them.
void BurrowClouds::Delete()
{
    for (auto* clip : {&mCloudsBefore, &mCloudsAfter}) {
        if (!*clip)
            continue;
        if (const auto clock = ZestrelGame::GamePlayJuggler())
            clock->remove(*clip);
        (*clip)->removeEventListeners();
        clip->reset();
    }
    mOnSwitch = nullptr;
    mOnComplete = nullptr;
    mIsActive = false;
    DisposeSprite();
}
