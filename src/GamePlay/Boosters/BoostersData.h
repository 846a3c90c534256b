#pragma once

#include <string>

#include "Common/Interfaces/IDeleteable.h"

// The level's view of the player's booster stock, which lives in the player model and
// outlives the level: unlocked test, count held, the way to the purchase and the bookkeeping
// of a finished use.
class BoostersData : public IDeleteable {
public:
    bool BoosterOpenLevelIsValidForCurrentLevel(const std::string& id) const;
    // Every stock entry of the id counts: one purchase appends one entry.
    int BoosterBoughtQuantity(const std::string& id) const;
    void OnBuyBooster(const std::string& id);
    void OnBoosterBought();
    // Play counters, one unit of stock and a HUD refresh; the stock itself is not checked
    // here (the server refuses a use without stock).
    void OnUseBooster(const std::string& id);
    void Delete() override {}
};
