#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"
#include "TouchableRequests.h"

class AllItemsFallingData;
class ItemFallController;

// Plays one fall and refill of the board: a controller per path, each started a little
// after the piece below it, and one completion when the last has settled.
class ItemsFallController : public IDeleteable {
public:
    static constexpr double ITEMS_FALL_DELAYS = 0.04;

    ItemsFallController(int width, int height);
    void Do(AllItemsFallingData& allItemsFallingData, std::function<void()> onComplete);
    bool IsActive() const { return mIsActive; }
    void Delete() override;

private:
    double& Delay(int x, int y) { return mItemsFallDelays[static_cast<size_t>(y * mWidth + x)]; }
    void OnFallingComplete();

    int mWidth;
    int mHeight;
    std::vector<std::shared_ptr<ItemFallController>> mItemFallControllersVector;
    std::vector<double> mItemsFallDelays;
    int mFallingItemsToComplete = 0;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
    TouchableRequests::RequesterId mRequesterId = TouchableRequests::NewRequesterId();
};
