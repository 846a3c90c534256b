#pragma once

#include "GamePlay/LevelField/Boosters/IBooster.h"
#include "TouchableRequests.h"

namespace engine {
class DisplayObjectContainer;
}

// Raises every plain berry's multiplier in one wave; no target, no confirm, no cancel, and
// no turn flow after it since nothing moves.
class SeedsBase : public IBooster {
public:
    SeedsBase();

    void Activate(Callback onComplete) override;
    [[noreturn]] void Deactivate(Callback onComplete) override;
    void Start() override {}
    std::string Name() const override;
    bool IsActive() const { return mActivated; }

    void OnResize() override {}
    void OnNormalizeCoords() override {}
    void Delete() override;

protected:
    std::shared_ptr<engine::DisplayObject> SpriteChildObject() const override { return mSprite; }

private:
    void OnWaveComplete();

    std::shared_ptr<engine::DisplayObjectContainer> mSprite;
    bool mActivated = false;
    Callback mOnComplete;
    TouchableRequests::RequesterId mRequesterId = TouchableRequests::NewRequesterId();
};
