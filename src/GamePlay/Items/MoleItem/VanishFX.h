#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/ISpriteChild.h"

namespace Mole {

class AppearingClouds;

// The spray's exit of a mole: clouds cover the burrow, the mole is hidden, the clouds clear.
class VanishFX : public IDeleteable, public ISpriteChild {
public:
    using InternalComplete = std::function<void(std::function<void()>)>;

    VanishFX();
    bool IsActive() const { return mIsActive; }
    void Vanish(InternalComplete internalComplete, std::function<void()> externalComplete, std::function<void()> onHide);
    void Delete() override;
    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent) override;
    void AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index) override;
    void RemoveFromParent() override;
    std::shared_ptr<engine::DisplayObjectContainer> GetParent() const override;

private:
    std::shared_ptr<AppearingClouds> mClouds;
    bool mIsActive = false;
    InternalComplete mInternalOnComplete;
    std::function<void()> mExternalOnComplete;
};

}  // namespace Mole
