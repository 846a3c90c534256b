#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"
#include "TouchableRequests.h"

// Applies the extra-moves boosters bought before the level, once per level.
class OnLevelEnterBoostersActivator : public IDeleteable {
public:
    struct BoughtBooster {
        std::string id;
        int quantity = 0;
    };

    // The player's bought boosters for this level; the player model hands them over.
    void SetBoughtBoosters(std::vector<BoughtBooster> boosters) { mBought = std::move(boosters); }
    void AutoActivateBoosters(std::function<void()> onComplete);
    void Delete() override { mOnComplete = nullptr; }

private:
    void OnOneShown();

    std::vector<BoughtBooster> mBought;
    std::function<void()> mOnComplete;
    int mToComplete = 0;
    bool mCalled = false;
    TouchableRequests::RequesterId mRequesterId = TouchableRequests::NewRequesterId();
};
