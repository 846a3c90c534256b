#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"
#include "TouchableRequests.h"
#include "engine/anim/Animatable.h"

// Takes the pieces a matching step marked off the board: goal pieces are credited to their
// goal, every berry vanishes and is removed. Calls back from a later frame once all are gone.
class ItemsCollecter : public engine::Animatable, public IDeleteable {
public:
    ItemsCollecter(int width, int height);

    void ResetMarkedItemsForCollecting();
    void MarkItemForCollecting(int x, int y);
    void MarkMatchOfFivePivotItemIfNotExist(int x, int y);
    bool IsMarked(int x, int y) const { return mMarked[Index(x, y)]; }
    void CollectMarkedItems(std::function<void()> onComplete);
    bool IsActive() const { return mIsActive; }

    void advanceTime(double seconds) override;
    void Delete() override;

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y * mWidth + x); }

    int mWidth;
    int mHeight;
    std::vector<bool> mMarked;
    int mPending = 0;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
    TouchableRequests::RequesterId mRequesterId = TouchableRequests::NewRequesterId();
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
