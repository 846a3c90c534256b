#include "store/StoreSandbox.h"

#include "Catalogue.h"
#include "Digest.h"
#include "SchemaColumns.h"
#include "StoreReceipts.h"

#include <chrono>
#include <regex>

namespace storesandbox {
namespace {

using json = nlohmann::json;
using gameserver::ApiAnswer;

ApiAnswer Answer(json body, int status = 200) { return gameserver::JsonAnswer(std::move(body), status); }
ApiAnswer Error(int status, const std::string& message) { return gameserver::ErrorAnswer(status, message); }

std::string Text(const json& data, const char* name)
{
    return data.is_object() && data.contains(name) && data[name].is_string() ? data[name].get<std::string>() : "";
}

bool KnownStore(const std::string& store)
{
    return store == "appstore" || store == "amazon" || store == "googleplay" || store == "web";
}

bool PlainText(const std::string& text)
{
    static const std::regex pattern("[A-Za-z0-9_.-]{0,128}");
    return std::regex_match(text, pattern);
}

} // namespace

StoreSandbox::StoreSandbox(gameserver::Storage& storage, std::string receiptKey, std::string bundleId, Outcome fallback,
    std::string outcomeToken)
    : mStorage(storage), mKey(std::move(receiptKey)), mBundleId(std::move(bundleId)), mFallback(std::move(fallback)),
      mOutcomeToken(std::move(outcomeToken))
{
    mStorage.Run([](gameserver::SqlTransaction& tx) {
        tx.Exec("CREATE TABLE IF NOT EXISTS sandbox_purchases (transaction_id TEXT PRIMARY KEY, store TEXT NOT NULL,"
                " owner TEXT NOT NULL, product_id TEXT NOT NULL, receipt TEXT NOT NULL, consumed BIGINT NOT NULL,"
                " owner_key TEXT NOT NULL DEFAULT '')");
    });
    // Records from before pending purchases carried their device's key: each takes the key
    // its owner was bound to then.
    if (gameserver::AddMissingColumn(mStorage, "sandbox_purchases", "owner_key", "TEXT NOT NULL DEFAULT ''"))
        mStorage.Run([](gameserver::SqlTransaction& tx) {
            tx.Exec("UPDATE sandbox_purchases SET owner_key = COALESCE((SELECT key_digest FROM sandbox_owners o WHERE"
                    " o.owner = sandbox_purchases.owner), '') WHERE store = 'googleplay'");
            tx.Exec("DROP TABLE sandbox_owners");
        });
}

std::optional<ApiAnswer> StoreSandbox::OwnerKey(const json& data, std::string& digest)
{
    // Purchases that wait to be consumed are the store account's, and the store account is
    // the device's: the key only that device holds. The owner's id, which anyone may name,
    // only labels them.
    const std::string owner = Text(data, "owner");
    const std::string key = Text(data, "ownerKey");
    if (owner.empty() || key.size() < 16 || !PlainText(key))
        return Error(401, "pending purchases are shown to their owner's device only (ownerKey)");
    digest = gameserver::Md5Hex("sandbox-owner:" + key);
    return std::nullopt;
}

std::string StoreSandbox::GameProduct(const std::string& storeId) const
{
    std::string id = storeId;
    // App Store ids carry the application's bundle identifier in front.
    if (!mBundleId.empty() && id.rfind(mBundleId + ".", 0) == 0)
        id = id.substr(mBundleId.size() + 1);
    const json* entry = gameserver::FindProduct(id);
    return entry && (*entry)["type"] == "package" ? id : std::string();
}

Outcome StoreSandbox::NextOutcome()
{
    std::lock_guard<std::mutex> hold(mLock);
    if (mNext.empty())
        return mFallback;
    Outcome next = mNext.front();
    mNext.pop_front();
    return next;
}

ApiAnswer StoreSandbox::Handle(const std::string& method, const std::string& path, const std::string& body,
    const std::string& authorization, const std::string& remote)
{
    if (method != "POST")
        return Error(405, "the store takes POST only");
    if (body.size() > 64 * 1024)
        return Error(413, "body too large");
    const json data = json::parse(body, nullptr, false);
    if (data.is_discarded() || !data.is_object())
        return Error(400, "body is not a JSON object");
    try {
        if (path == "/v1/products")
            return Products(data);
        if (path == "/v1/purchase")
            return Purchase(data, remote);
        if (path == "/v1/inventory")
            return Inventory(data);
        if (path == "/v1/consume")
            return Consume(data);
        if (path == "/v1/outcome") {
            // Choosing how every later purchase ends is the local player's and the tests' only.
            const std::string expected = "Bearer " + mOutcomeToken;
            if (mOutcomeToken.empty() || !gameserver::SameText(authorization, expected))
                return Error(401, "choosing the outcome needs the sandbox's outcome token");
            return ChooseOutcome(data);
        }
    } catch (const json::exception& error) {
        return Error(400, error.what());
    }
    return Error(404, "unknown path");
}

ApiAnswer StoreSandbox::Products(const json& data)
{
    if (!data.contains("productIds") || !data["productIds"].is_array() || data["productIds"].size() > 200)
        return Error(400, "productIds must be a list");
    json valid = json::array(), invalid = json::array();
    for (const json& id : data["productIds"]) {
        const std::string text = id.is_string() ? id.get<std::string>() : std::string();
        (GameProduct(text).empty() ? invalid : valid).push_back(text);
    }
    return Answer({{"valid", valid}, {"invalid", invalid}});
}

ApiAnswer StoreSandbox::Purchase(const json& data, const std::string& remote)
{
    const std::string store = Text(data, "store");
    const std::string owner = Text(data, "owner");
    const std::string storeId = Text(data, "productId");
    if (!KnownStore(store) || !PlainText(owner) || !PlainText(storeId))
        return Error(400, "bad store, owner or product");
    if (owner.empty())
        return Error(400, "a purchase names the player who pays");
    const std::string product = GameProduct(storeId);
    if (product.empty())
        return Answer({{"outcome", "invalid"}, {"message", storeId + " is not sold here"}});
    std::string ownerKey;
    if (store == "googleplay")
        if (const auto refused = OwnerKey(data, ownerKey))
            return *refused;
    // Every purchase leaves a record: one address makes them at a bounded pace.
    if (!mPurchasesFromAddress.Allow(remote))
        return Error(429, "too many purchases: try again later");
    const Outcome outcome = NextOutcome();
    if (outcome.kind != "success")
        return Answer({{"outcome", outcome.kind}, {"message", outcome.message}});
    const long long now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    json receipt = {{"transactionId", gameserver::RandomHex(16)}, {"productId", product}, {"time", now},
        {"store", store}, {"owner", owner}};
    receipt["signature"] = gameserver::ReceiptSignature(mKey, receipt);
    mStorage.Run([&](gameserver::SqlTransaction& tx) {
        tx.Exec("INSERT INTO sandbox_purchases (transaction_id, store, owner, product_id, receipt, consumed, owner_key)"
                " VALUES ($1, $2, $3, $4, $5, $6, $7)",
            {receipt["transactionId"].get<std::string>(), store, owner, product, receipt.dump(),
                static_cast<long long>(store == "googleplay" ? 0 : 1), ownerKey});
    });
    // Google Play hands the receipt over with the consumption, the others at once.
    if (store == "googleplay")
        return Answer({{"outcome", "success"}, {"productId", product}});
    return Answer({{"outcome", "success"}, {"productId", product}, {"receipt", receipt}});
}

ApiAnswer StoreSandbox::Inventory(const json& data)
{
    const std::string owner = Text(data, "owner");
    if (!PlainText(owner))
        return Error(400, "bad owner");
    std::string ownerKey;
    if (const auto refused = OwnerKey(data, ownerKey))
        return *refused;
    json purchases = json::array();
    mStorage.Run([&](gameserver::SqlTransaction& tx) {
        for (const auto& row : tx.Exec("SELECT product_id, receipt FROM sandbox_purchases WHERE store = 'googleplay' AND"
                                       " owner = $1 AND owner_key = $2 AND consumed = 0 ORDER BY transaction_id",
                 {owner, ownerKey}))
            purchases.push_back({{"productId", row.Text(0)}, {"receipt", json::parse(row.Text(1))}});
    });
    return Answer({{"purchases", purchases}});
}

ApiAnswer StoreSandbox::Consume(const json& data)
{
    const std::string owner = Text(data, "owner");
    const std::string product = Text(data, "productId");
    if (!PlainText(owner) || !PlainText(product))
        return Error(400, "bad owner or product");
    std::string ownerKey;
    if (const auto refused = OwnerKey(data, ownerKey))
        return *refused;
    json receipt;
    mStorage.Run([&](gameserver::SqlTransaction& tx) {
        const auto rows = tx.Exec("SELECT transaction_id, receipt FROM sandbox_purchases WHERE store = 'googleplay' AND"
                                  " owner = $1 AND owner_key = $2 AND product_id = $3 AND consumed = 0 ORDER BY"
                                  " transaction_id",
            {owner, ownerKey, product});
        if (rows.empty())
            return;
        tx.Exec("UPDATE sandbox_purchases SET consumed = 1 WHERE transaction_id = $1", {rows[0].Text(0)});
        receipt = json::parse(rows[0].Text(1));
    });
    if (receipt.is_null())
        return Error(404, "nothing of that product to consume");
    return Answer({{"productId", product}, {"receipt", receipt}});
}

ApiAnswer StoreSandbox::ChooseOutcome(const json& data)
{
    Outcome outcome{Text(data, "outcome"), Text(data, "message")};
    if (outcome.kind != "success" && outcome.kind != "cancel" && outcome.kind != "failure")
        return Error(400, "outcome is success, cancel or failure");
    std::lock_guard<std::mutex> hold(mLock);
    // "always" changes the answer of every purchase from now on; otherwise only the next.
    if (data.value("always", false)) {
        mFallback = outcome;
        mNext.clear();
    } else
        mNext.push_back(outcome);
    return Answer({{"outcome", outcome.kind}});
}

} // namespace storesandbox
