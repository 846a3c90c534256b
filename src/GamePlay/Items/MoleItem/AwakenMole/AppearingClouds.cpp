/*
 * Plays two cloud clips one after the other and tells the caller when to switch what lies beneath
 * them. Start runs the first clip; its COMPLETE event starts the second and fires the switch
 * callback, and the second's COMPLETE ends the run and fires the completion. Both clips move by
 * the gameplay clock, which they join in PlayClip and leave when they end. A Start during a run is
 * fatal.
 */
#include "GamePlay/Items/MoleItem/AwakenMole/AppearingClouds.h"

#include <string>
#include <utility>
#include <vector>

#include "Common/Utils/ClipRoutines.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/UtilFunctions.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/FrameClip.h"
#include "engine/events/Event.h"

namespace Mole {

namespace {

std::shared_ptr<engine::FrameClip> NewClouds(std::initializer_list<int> frames)
{
    std::vector<std::shared_ptr<engine::Texture>> textures;
    // The range runs from a frame to itself, which lets the list repeat frames: 0, 0, 1 holds
    // frame 0 for two slots.
    for (const int frame : frames)
        UtilFunctions::GetTexturesVectorFromResources(frame, frame, "burrowClouds_", &textures);
    auto clip = ClipRoutines::NewDefaultClip(textures, AppearingClouds::FPS);
    clip->setLoop(false);
    clip->setTouchable(false);
    clip->setVisible(false);
    return clip;
}

}  // namespace

// Frame 3 closes the first clip and opens the second, so the picture does not jump at the swap.
// Both have seven slots and so last 7 / FPS seconds each.
AppearingClouds::AppearingClouds()
    : mCloudsBeforeMoleAppear(NewClouds({0, 0, 1, 1, 2, 2, 3}))
    , mCloudsAfterMoleAppear(NewClouds({3, 4, 4, 5, 5, 6, 6}))
{
    mSprite->setTouchable(false);
    mSprite->addChild(mCloudsBeforeMoleAppear);
    mSprite->addChild(mCloudsAfterMoleAppear);
    mFirstListener = mCloudsBeforeMoleAppear->addEventListener(engine::Event::COMPLETE, [this](engine::Event&) { OnFirstComplete(); });
    mSecondListener = mCloudsAfterMoleAppear->addEventListener(engine::Event::COMPLETE, [this](engine::Event&) { OnSecondComplete(); });
}

void AppearingClouds::Start(std::function<void()> onSwitch, std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("AppearingClouds(mole)::Start - called when is active");
    mIsActive = true;
    mOnNeedToShowMoleCallBack = std::move(onSwitch);
    mOnComplete = std::move(onComplete);
    PlayClip(mCloudsBeforeMoleAppear);
}

void AppearingClouds::PlayClip(const std::shared_ptr<engine::FrameClip>& clip)
{
    CoordinatesNormalization::NormalizeCoords(clip);
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->add(clip);
    // A finished clip stays at its end, so a second run has to rewind it.
    clip->setCurrentFrame(0);
    clip->play();
    clip->setVisible(true);
}

void AppearingClouds::OnFirstComplete()
{
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->remove(mCloudsBeforeMoleAppear);
    mCloudsBeforeMoleAppear->setVisible(false);
    // The second clip is already visible when the callback runs, so the switch happens under
    // cloud.
    PlayClip(mCloudsAfterMoleAppear);
    if (auto onSwitch = std::exchange(mOnNeedToShowMoleCallBack, nullptr))
        onSwitch();
}

void AppearingClouds::OnSecondComplete()
{
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->remove(mCloudsAfterMoleAppear);
    mCloudsAfterMoleAppear->setVisible(false);
    // Cleared before the callback, so that it may call Start again.
    mIsActive = false;
    if (auto done = std::exchange(mOnComplete, nullptr))
        done();
}

void AppearingClouds::Delete()
{
    for (const auto& clip : {mCloudsBeforeMoleAppear, mCloudsAfterMoleAppear}) {
        if (!clip)
            continue;
        if (const auto clock = ZestrelGame::GamePlayJuggler())
            clock->remove(clip);
        clip->removeEventListeners(engine::Event::COMPLETE);
    }
    mCloudsBeforeMoleAppear.reset();
    mCloudsAfterMoleAppear.reset();
    mOnNeedToShowMoleCallBack = nullptr;
    mOnComplete = nullptr;
    DisposeSprite();
}

}  // namespace Mole
