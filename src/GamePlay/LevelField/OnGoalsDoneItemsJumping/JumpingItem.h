/*
 * Declares the animation of a single piece, driven from outside through advanceTime until its
 * callback comes.
 */
#pragma once

#include "Common/Interfaces/IDeleteable.h"

#include <functional>
#include <memory>

class VisibleItem;

// One piece's squash, hop and landing when the goals are done.
class JumpingItem : public IDeleteable {
public:
    void Start(const std::shared_ptr<VisibleItem>& piece, double delay, std::function<void()> onComplete);
    void advanceTime(double seconds);
    bool IsActive() const { return mIsActive; }
    void Delete() override;

private:
    std::shared_ptr<VisibleItem> mPiece;
    // Times are in seconds; mElapsed grows only once mDelay is used up.
    double mHeight = 0, mStartX = 0, mStartY = 0, mDelay = 0, mElapsed = 0;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
};
