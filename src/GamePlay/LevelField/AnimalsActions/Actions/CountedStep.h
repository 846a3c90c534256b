#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "TouchableRequests.h"

// The bookkeeping of a turn step that starts several operations and calls back once the
// last one that started has finished: busy and idle reports, the count, the completion.
class CountedStep {
public:
    explicit CountedStep(std::string underZeroText);

    // Fatal with busyText while a run is active.
    void Begin(std::string_view busyText, std::function<void()> onComplete);
    // Counted before the operation is called, taken back when it did not start.
    void CountOne() { ++mToComplete; }
    void UncountOne() { --mToComplete; }
    // False, idle again and without a callback, when nothing started.
    bool Settle();
    void OnOneComplete();
    bool IsActive() const { return mIsActive; }
    void Drop() { mOnComplete = nullptr; }

private:
    std::string mUnderZeroText;
    int mToComplete = 0;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
    TouchableRequests::RequesterId mRequesterId;
};
