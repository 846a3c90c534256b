#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/ISpriteChild.h"

namespace engine {
class DisplayObjectContainer;
}

namespace Fox {

class AppearingClouds;

// The fox going away under the spray: clouds puff up, the fox disappears beneath them.
class VanishFX : public ISpriteChild, public IDeleteable {
public:
    using External = std::function<void()>;

    explicit VanishFX(std::shared_ptr<engine::DisplayObjectContainer> itemSprite);

    // onHide when the clouds cover the burrow; at the end internalComplete(externalComplete).
    void Vanish(std::function<void(External)> internalComplete, External externalComplete, std::function<void()> onHide);
    bool IsActive() const { return mIsActive; }
    void Delete() override;

    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent) override;
    void AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index) override;
    void RemoveFromParent() override;
    std::shared_ptr<engine::DisplayObjectContainer> GetParent() const override;

private:
    std::shared_ptr<engine::DisplayObjectContainer> mItemMainSpriteRef;
    std::shared_ptr<AppearingClouds> mClouds;
    bool mIsActive = false;
    std::function<void(External)> mInternalOnComplete;
    External mExternalOnComplete;
};

}  // namespace Fox
