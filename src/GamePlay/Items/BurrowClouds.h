#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/ISpriteChild.h"
#include "GamePlay/HUD/HUDSpriteChild.h"
#include "engine/events/EventDispatcher.h"

namespace engine {
class FrameClip;
}

// Two short clips of clouds puffing out of a burrow; between them the animal is hidden or shown.
class BurrowClouds : public HUDSpriteChild<IDeleteable, ISpriteChild> {
public:
    static constexpr double FPS = 30;

    // onSwitch runs once, between the clips; onComplete after the second.
    void Start(std::function<void()> onSwitch, std::function<void()> onComplete);
    bool IsActive() const { return mIsActive; }
    void Delete() override;

protected:
    // animal: named by the fatal error of a second Start.
    explicit BurrowClouds(const std::string& animal);

private:
    void Play(const std::shared_ptr<engine::FrameClip>& clip);
    void OnFirstClipEnded();
    void OnSecondClipEnded();

    std::string mStartedTwiceFatal;
    std::shared_ptr<engine::FrameClip> mCloudsBefore;
    std::shared_ptr<engine::FrameClip> mCloudsAfter;
    engine::EventDispatcher::ListenerId mFirstListener = 0;
    engine::EventDispatcher::ListenerId mSecondListener = 0;
    std::function<void()> mOnSwitch;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
};
