#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/ISpriteChild.h"

class BurrowClouds;

// A burrowed animal going away under the spray: clouds cover the burrow, the animal is hidden
// beneath them, the clouds clear.
class AnimalVanishFX : public IDeleteable, public ISpriteChild {
public:
    using External = std::function<void()>;
    using InternalComplete = std::function<void(External)>;

    bool IsActive() const { return mIsActive; }
    // onHide when the clouds cover the burrow; at the end internalComplete(externalComplete).
    void Vanish(InternalComplete internalComplete, External externalComplete, std::function<void()> onHide);
    void Delete() override;

    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent) override;
    void AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index) override;
    void RemoveFromParent() override;
    std::shared_ptr<engine::DisplayObjectContainer> GetParent() const override;

protected:
    // startedTwiceFatal: the text of a second Vanish.
    AnimalVanishFX(std::shared_ptr<BurrowClouds> clouds, std::string startedTwiceFatal);

private:
    std::shared_ptr<BurrowClouds> mClouds;
    std::string mStartedTwiceFatal;
    bool mIsActive = false;
    InternalComplete mInternalOnComplete;
    External mExternalOnComplete;
};
