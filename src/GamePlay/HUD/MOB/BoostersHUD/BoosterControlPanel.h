/*
 * Declares the panel that takes the booster bar's place while a booster waits for its target. The
 * owner first sets the booster, then calls Show, and calls Hide when the aiming is over. Both
 * report through a callback, so the owner can chain the bar's own movement to them.
 */
#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/ISpriteChild.h"

namespace engine {
class DisplayObjectContainer;
}
class IBooster;
class SimpleButton;

namespace MOB {

// Cancel and Start for the booster that aims: it slides in where the bar stood.
class BoosterControlPanel : public ISpriteChild, public IDeleteable, public IPlacementUpdater {
public:

    BoosterControlPanel();

    void SetCurrentActivatedBooster(const std::shared_ptr<IBooster>& booster) { mCurrentActivatedBooster = booster; }
    // The callback may be empty. If the panel is already in the wanted state, it is called before
    // the method returns; the same goes for Hide.
    void Show(std::function<void()> onComplete);
    void Hide(std::function<void()> onComplete);
    // Tells the state being headed for: it is true from the start of Show, while the panel is
    // still sliding in.
    bool IsVisible() const { return mIsVisible; }
    const std::shared_ptr<SimpleButton>& CancelButton() const { return mCancel; }
    const std::shared_ptr<SimpleButton>& StartButton() const { return mStart; }

    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent) override;
    void AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index) override;
    void RemoveFromParent() override;
    std::shared_ptr<engine::DisplayObjectContainer> GetParent() const override;
    void OnResize() override;
    void OnNormalizeCoords() override;
    void Delete() override;

private:
    void ShownPosition(double& x, double& y) const;
    void HiddenPosition(double& x, double& y) const;
    void OnCancel();
    void OnStart();

    std::shared_ptr<engine::DisplayObjectContainer> mSprite;
    std::shared_ptr<SimpleButton> mCancel;
    std::shared_ptr<SimpleButton> mStart;
    // Weak, so that the panel does not keep a finished booster alive.
    std::weak_ptr<IBooster> mCurrentActivatedBooster;
    bool mIsVisible = false;
    // Measured once from the Cancel button at construction and used for every later placement.
    double mWidth = 0;
    double mHeight = 0;
};

} // namespace MOB
