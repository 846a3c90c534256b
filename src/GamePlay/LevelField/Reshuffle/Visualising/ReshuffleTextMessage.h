#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"

namespace engine {
class DelayedCall;
class TextField;
}

// The short line over the board while a reshuffle plays: it springs open, stays a second
// and shrinks away, 2 s in all.
class ReshuffleTextMessage : public IPlacementUpdater, public IDeleteable {
public:
    ReshuffleTextMessage();

    void Start(std::function<void()> onComplete);
    bool IsActive() const { return mActive; }
    const std::shared_ptr<engine::TextField>& Text() const { return mText; }
    void OnResize() override;
    void OnNormalizeCoords() override;
    void Delete() override;

private:
    void Finish();

    std::shared_ptr<engine::TextField> mText;
    std::shared_ptr<engine::DelayedCall> mPause;
    bool mActive = false;
    std::function<void()> mOnComplete;
};
