#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/ISpriteChild.h"
#include "GamePlay/HUD/HUDSpriteChild.h"
#include "engine/events/EventDispatcher.h"

namespace engine {
class FrameClip;
}

namespace Mole {

// Two puffs of dust over the burrow; the switch between them is where the mole is hidden.
class AppearingClouds : public HUDSpriteChild<IDeleteable, ISpriteChild> {
public:
    static constexpr float FPS = 30;

    AppearingClouds();
    void Start(std::function<void()> onSwitch, std::function<void()> onComplete);
    bool IsActive() const { return mIsActive; }
    void Delete() override;

private:
    void PlayClip(const std::shared_ptr<engine::FrameClip>& clip);
    void OnFirstComplete();
    void OnSecondComplete();

    std::shared_ptr<engine::FrameClip> mCloudsBeforeMoleAppear;
    std::shared_ptr<engine::FrameClip> mCloudsAfterMoleAppear;
    engine::EventDispatcher::ListenerId mFirstListener = 0;
    engine::EventDispatcher::ListenerId mSecondListener = 0;
    std::function<void()> mOnNeedToShowMoleCallBack;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
};

}  // namespace Mole
