#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/LayerSpriteChild.h"
#include "engine/events/EventDispatcher.h"

namespace engine {
class FrameClip;
}

namespace Fox {

// Two short clips of clouds puffing out of the burrow; between them the fox is hidden.
class AppearingClouds : public IDeleteable, public LayerSpriteChild {
public:
    static constexpr double FPS = 30;

    AppearingClouds();

    // onNeedToShowFox runs once, between the clips; onComplete after the second.
    void Start(std::function<void()> onNeedToShowFox, std::function<void()> onComplete);
    bool IsActive() const { return mIsActive; }
    void Delete() override;

protected:
    std::shared_ptr<engine::DisplayObject> SpriteChildObject() const override;

private:
    void Play(const std::shared_ptr<engine::FrameClip>& clip);
    void OnFirstClipEnded();
    void OnSecondClipEnded();

    std::shared_ptr<engine::DisplayObjectContainer> mSprite;
    std::shared_ptr<engine::FrameClip> mCloudsBeforeFoxAppear;
    std::shared_ptr<engine::FrameClip> mCloudsAfterFoxAppear;
    engine::EventDispatcher::ListenerId mFirstListener = 0;
    engine::EventDispatcher::ListenerId mSecondListener = 0;
    std::function<void()> mOnNeedToShowFoxCallBack;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
};

}  // namespace Fox
