#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"
#include "TouchableRequests.h"

class LevelShowingHandler;

// The level start: show-in, the goals notice, the bought extra moves; then calls back so
// the turn flow can start.
class LevelEnterHandler : public IDeleteable {
public:
    LevelEnterHandler();

    void EnterLevel(std::function<void()> onComplete, const std::vector<std::shared_ptr<IDeleteable>>& components);
    void Delete() override;

private:
    void OnLevelShowed();
    void OnGoalsShowed();
    void OnBoostersActivated();

    std::shared_ptr<LevelShowingHandler> mLevelShowingHandler;
    bool mShowedOnce = false;
    std::function<void()> mOnComplete;
    TouchableRequests::RequesterId mRequesterId = TouchableRequests::NewRequesterId();
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
