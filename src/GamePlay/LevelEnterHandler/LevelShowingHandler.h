#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"
#include "TouchableRequests.h"

// Shows in every component of the level screen that can show itself, and calls back once
// when all have.
class LevelShowingHandler : public IDeleteable {
public:
    void StartShowingLevel(std::function<void()> onComplete, const std::vector<std::shared_ptr<IDeleteable>>& components);
    void Delete() override { mOnComplete = nullptr; }

private:
    void OnComponentComplete();
    void Complete();

    int mComponentsToComplete = 0;
    bool mShowedOnce = false;
    std::function<void()> mOnComplete;
    TouchableRequests::RequesterId mRequesterId = TouchableRequests::NewRequesterId();
};
