/*
 * Plays two cloud clips in turn under one sprite, with the fox shown at the switch between them.
 * Start plays the first; its COMPLETE event hides it, starts the second and calls onNeedToShowFox.
 * The second's COMPLETE hides that one, clears mIsActive and calls onComplete. The clips get their
 * time from the gameplay clock, which each joins in Play and leaves when it ends.
 */
#include "GamePlay/Items/FoxItem/AwakenFox/AppearingClouds.h"

#include <utility>
#include <vector>

#include "Common/Utils/ClipRoutines.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/UtilFunctions.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/FrameClip.h"
#include "engine/events/Event.h"

namespace Fox {

namespace {

std::shared_ptr<engine::FrameClip> CloudsClip(const std::vector<int>& numbers)
{
    std::vector<std::shared_ptr<engine::Texture>> frames;
    for (const int n : numbers)
        UtilFunctions::GetTexturesVectorFromResources(n, n, "burrowClouds_", &frames);
    auto clip = ClipRoutines::NewDefaultClip(frames, AppearingClouds::FPS);
    clip->setLoop(false);
    clip->setVisible(false);
    clip->stop();
    return clip;
}

}  // namespace

// A number listed twice holds its image for two frames. Image 3 closes the first list and opens
// the second, so across the switch it lasts as long as the others.
AppearingClouds::AppearingClouds()
    : mSprite(std::make_shared<engine::DisplayObjectContainer>())
    , mCloudsBeforeFoxAppear(CloudsClip({0, 0, 1, 1, 2, 2, 3}))
    , mCloudsAfterFoxAppear(CloudsClip({3, 4, 4, 5, 5, 6, 6}))
{
    mSprite->setTouchable(false);
    mSprite->addChild(mCloudsBeforeFoxAppear);
    mSprite->addChild(mCloudsAfterFoxAppear);
    mFirstListener = mCloudsBeforeFoxAppear->addEventListener(engine::Event::COMPLETE, [this](engine::Event&) { OnFirstClipEnded(); });
    mSecondListener = mCloudsAfterFoxAppear->addEventListener(engine::Event::COMPLETE, [this](engine::Event&) { OnSecondClipEnded(); });
}

std::shared_ptr<engine::DisplayObject> AppearingClouds::SpriteChildObject() const
{
    return mSprite;
}

void AppearingClouds::Play(const std::shared_ptr<engine::FrameClip>& clip)
{
    CoordinatesNormalization::NormalizeCoords(clip);
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->add(clip);
    clip->setCurrentFrame(0);
    clip->play();
    clip->setVisible(true);
}

void AppearingClouds::Start(std::function<void()> onNeedToShowFox, std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("AppearingClouds(fox)::Start - called when is active");
    mIsActive = true;
    mOnNeedToShowFoxCallBack = std::move(onNeedToShowFox);
    mOnComplete = std::move(onComplete);
    Play(mCloudsBeforeFoxAppear);
}

void AppearingClouds::OnFirstClipEnded()
{
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->remove(mCloudsBeforeFoxAppear);
    mCloudsBeforeFoxAppear->setVisible(false);
    // The second clip is under way before the callback, so there are clouds on show when the fox
    // appears.
    Play(mCloudsAfterFoxAppear);
    // Moved to a local and cleared first, so it is called once and may replace or drop the member
    // while it runs.
    auto onSwitch = std::move(mOnNeedToShowFoxCallBack);
    mOnNeedToShowFoxCallBack = nullptr;
    if (onSwitch)
        onSwitch();
}

void AppearingClouds::OnSecondClipEnded()
{
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->remove(mCloudsAfterFoxAppear);
    mCloudsAfterFoxAppear->setVisible(false);
    // Cleared before onComplete, which may therefore call Start again without the fatal error.
    mIsActive = false;
    auto onComplete = std::move(mOnComplete);
    mOnComplete = nullptr;
    if (onComplete)
        onComplete();
}

void AppearingClouds::Delete()
{
    // Delete may come while a clip is running: the clip must leave the clock and lose its
    // listeners, which capture this, before it is let go. Neither callback is called then.
    for (auto* clip : {&mCloudsBeforeFoxAppear, &mCloudsAfterFoxAppear}) {
        if (!*clip)
            continue;
        if (const auto clock = ZestrelGame::GamePlayJuggler())
            clock->remove(*clip);
        (*clip)->removeEventListeners();
        (*clip)->removeFromParent();
        (*clip)->dispose();
        clip->reset();
    }
    if (mSprite) {
        mSprite->removeFromParent();
        mSprite->dispose();
    }
    mOnNeedToShowFoxCallBack = nullptr;
    mOnComplete = nullptr;
    mIsActive = false;
}

}  // namespace Fox
