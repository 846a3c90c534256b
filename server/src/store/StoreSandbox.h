#pragma once

#include "GameApi.h"
#include "Storage.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <mutex>
#include <optional>
#include <string>

namespace storesandbox {

struct Outcome {
    std::string kind = "success"; // success, cancel, failure, invalid
    std::string message;
};

// The store stand-in: sells the game's packages, answers each purchase with the outcome
// chosen for it, signs each successful one with a receipt, and keeps Google Play's
// purchases owned until they are consumed.
class StoreSandbox {
public:
    // outcomeToken: what "Authorization: Bearer ..." must carry to choose outcomes; empty, nobody may.
    StoreSandbox(gameserver::Storage& storage, std::string receiptKey, std::string bundleId, Outcome fallback,
        std::string outcomeToken = {});

    // POST v1/products, v1/purchase, v1/inventory, v1/consume and v1/outcome.
    gameserver::ApiAnswer Handle(const std::string& method, const std::string& path, const std::string& body,
        const std::string& authorization = {});

private:
    gameserver::ApiAnswer Products(const nlohmann::json& data);
    gameserver::ApiAnswer Purchase(const nlohmann::json& data);
    gameserver::ApiAnswer Inventory(const nlohmann::json& data);
    gameserver::ApiAnswer Consume(const nlohmann::json& data);
    gameserver::ApiAnswer ChooseOutcome(const nlohmann::json& data);
    // Why the request may not see or spend its owner's pending purchases, or nothing.
    std::optional<gameserver::ApiAnswer> CheckOwner(gameserver::SqlTransaction& tx, const nlohmann::json& data);
    // The game's product id of a store id, empty when the store does not sell it.
    std::string GameProduct(const std::string& storeId) const;
    Outcome NextOutcome();

    gameserver::Storage& mStorage;
    std::string mKey;
    std::string mBundleId;
    std::mutex mLock;
    Outcome mFallback;
    std::deque<Outcome> mNext;
    std::string mOutcomeToken;
};

} // namespace storesandbox
