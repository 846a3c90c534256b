#pragma once

#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "TouchableRequests.h"

// At rest: all goals done starts the pieces' jump and waits for the goal displays, then the
// bonus mode, then the level-complete road; once per level.
class OnGoalsDoneTester : public IDeleteable {
public:
    bool Test();
    void Delete() override { *mAlive = false; }

private:
    void OnItemsJumpingComplete();
    void OnHUDComplete();
    void OnCompleteBerryCatchingMode();

    bool mItemsJumpingComplete = false;
    bool mHUDComplete = false;
    TouchableRequests::RequesterId mRequesterId = TouchableRequests::NewRequesterId();
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
