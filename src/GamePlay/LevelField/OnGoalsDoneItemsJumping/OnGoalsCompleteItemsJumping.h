/*
 * Declares the wave that owns the jumps, the clock step driving them and the count that ends it.
 */
#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "TouchableRequests.h"

#include <functional>
#include <memory>
#include <vector>

class FrameStep;
class JumpingItem;

// The wave of little jumps that crosses the board when the last goal is met.
class OnGoalsCompleteItemsJumping : public IDeleteable {
public:
    OnGoalsCompleteItemsJumping();

    // The callback can come before Start returns, when no piece can jump.
    void Start(std::function<void()> onComplete);
    bool IsActive() const { return mIsActive; }
    void advanceTime(double seconds);
    void Delete() override;

    const std::vector<std::shared_ptr<JumpingItem>>& JumpingItems() const { return mJumpingItems; }

private:
    void OnJumpingItemComplete();
    void Finish();

    // Filled by Start and emptied only by Delete, so landed jumps remain readable.
    std::vector<std::shared_ptr<JumpingItem>> mJumpingItems;
    std::shared_ptr<FrameStep> mStep;
    std::function<void()> mOnComplete;
    // Jumps started but not yet landed; the wave finishes at zero.
    int mJumpsToComplete = 0;
    bool mIsActive = false;
    TouchableRequests::RequesterId mRequesterId = TouchableRequests::NewRequesterId();
};
