#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "TouchableRequests.h"

namespace engine {
class DelayedCall;
class DisplayObjectContainer;
}
class ControlledMixer;

// The end-of-level bonus mode. It switches the mode on and ends on the next frame; the
// catching of the board's pieces and moves is not built yet.
class BerryCatching : public IPlacementUpdater, public IDeleteable {
public:
    BerryCatching();
    void Start(std::function<void()> onComplete);
    bool IsActive() const { return mIsActive; }
    const std::shared_ptr<ControlledMixer>& ControlledMixerInstance() const { return mMixer; }
    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent);
    void OnResize() override {}
    void OnNormalizeCoords() override {}
    void Delete() override;

private:
    std::shared_ptr<engine::DisplayObjectContainer> mSprite;
    std::shared_ptr<ControlledMixer> mMixer;
    std::shared_ptr<engine::DelayedCall> mEnd;
    std::function<void()> mOnComplete;
    bool mIsActive = false;
    TouchableRequests::RequesterId mRequesterId = TouchableRequests::NewRequesterId();
};
