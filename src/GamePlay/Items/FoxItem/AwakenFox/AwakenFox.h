/*
 * Declares the object that owns both halves of a fox's move, the fox that spins and the rotator of
 * its neighbours, along with the cell and direction they work from. It passes time on to both
 * through advanceTime.
 */
#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/LayerSpriteChild.h"
#include "engine/anim/Animatable.h"

class FoxProperties;
class ItemsRotator;
class RotatingFox;

// The fox's wake-up: its snatch and the rotation of its ring, which both must end.
class AwakenFox : public LayerSpriteChild, public IPlacementUpdater, public IDeleteable, public engine::Animatable {
public:
    AwakenFox();

    void GetProperties(const FoxProperties& properties);
    // Fatal while a rotation is running. Call GetProperties first, and start only when
    // CanRotateSomething() is true, as completion waits for at least one piece to arrive.
    void StartRotate(std::function<void()> onNeedToShowIdleState, std::function<void()> onComplete);
    bool CanRotateSomething() const;
    bool IsActive() const { return mIsActive; }
    int RotationDirection() const { return mRotationDirection; }
    const std::shared_ptr<ItemsRotator>& ItemsRotatorInstance() const { return mItemsRotator; }
    const std::shared_ptr<RotatingFox>& RotatingFoxInstance() const { return mRotatingFox; }
    void advanceTime(double seconds) override;
    void OnResize() override {}
    void OnNormalizeCoords() override;
    void Delete() override;

protected:
    std::shared_ptr<engine::DisplayObject> SpriteChildObject() const override;

private:
    void TryComplete();

    std::shared_ptr<engine::DisplayObjectContainer> mSprite;
    std::shared_ptr<ItemsRotator> mItemsRotator;
    std::shared_ptr<RotatingFox> mRotatingFox;
    int mLevelX = 0;
    int mLevelY = 0;
    int mRotationDirection = 0;
    // Set by the two ends, whichever comes first; the rotation is over once both are true.
    bool mFoxComplete = false;
    bool mItemsRotateComplete = false;
    std::function<void()> mOnNeedToShowIdleState;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
};
