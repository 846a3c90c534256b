#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/Items/VisibleItem.h"

namespace engine {
class Image;
}

// What the fox and the mole share: a burrow that takes the touches, a stun a match puts on
// them, and one step at a time (counting down or acting) reported to its caller.
template <class Self>
class BurrowedAnimalItem : public VisibleItem {
public:
    using Callback = std::function<void(const std::shared_ptr<Self>&)>;

    bool IsStuned() const { return mIsStuned; }
    bool IsActive() const { return mIsActive; }

protected:
    using VisibleItem::VisibleItem;

    // startedTwiceFatal: the text when a step is started while one runs.
    void BeginStep(Callback onComplete, const char* startedTwiceFatal)
    {
        if (mIsActive)
            UtilFunctions::FatalError(startedTwiceFatal);
        mIsActive = true;
        mOnComplete = std::move(onComplete);
    }
    // The step has nothing to do: its callback is dropped uncalled.
    bool RefuseStep()
    {
        mIsActive = false;
        mOnComplete = nullptr;
        return false;
    }
    void CallOnComplete()
    {
        mIsActive = false;
        if (auto done = std::exchange(mOnComplete, nullptr))
            done(std::static_pointer_cast<Self>(shared_from_this()));
    }

    std::shared_ptr<engine::Image> mBurrowImage;
    bool mIsStuned = false;
    bool mIsActive = false;
    Callback mOnComplete;
};
