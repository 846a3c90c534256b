#pragma once

#include "GameApi.h"
#include "RateLimiter.h"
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
    // remote: the client's address.
    gameserver::ApiAnswer Handle(const std::string& method, const std::string& path, const std::string& body,
        const std::string& authorization = {}, const std::string& remote = {});

private:
    gameserver::ApiAnswer Products(const nlohmann::json& data);
    gameserver::ApiAnswer Purchase(const nlohmann::json& data, const std::string& remote);
    gameserver::ApiAnswer Inventory(const nlohmann::json& data);
    gameserver::ApiAnswer Consume(const nlohmann::json& data);
    gameserver::ApiAnswer ChooseOutcome(const nlohmann::json& data);
    // The digest of the device key that holds the request's pending purchases; or why the
    // request may hold none.
    static std::optional<gameserver::ApiAnswer> OwnerKey(const nlohmann::json& data, std::string& digest);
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
    gameserver::RateLimiter mPurchasesFromAddress{1, 60};
};

} // namespace storesandbox
