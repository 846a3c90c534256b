#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The store clients of the three platforms, as thin seams: each states the calls and the
// events its adapter relies on and nothing more. The platform's client (or, on the
// desktop and in tests, the store sandbox) stands behind them.

// One event of a store client: its kind, the product it concerns, an error id and text for
// failures, and what else the store sent (receipts, lists).
struct StoreEvent {
    std::string type;
    std::string productId;
    std::string errorId;
    std::string text;
    nlohmann::json data = nlohmann::json::object();
    // The text form of the event, as a failure reports it.
    std::string ToString() const;
};

// Listeners by event kind, one each; a listener removed is gone for good.
class StoreEventSource {
public:
    using Listener = std::function<void(const StoreEvent&)>;
    virtual ~StoreEventSource() = default;
    void addEventListener(const std::string& type, Listener listener) { mListeners[type] = std::move(listener); }
    void removeEventListener(const std::string& type) { mListeners.erase(type); }
    bool hasEventListener(const std::string& type) const { return mListeners.count(type) != 0; }
    // Hands the event to the listener of its kind, if any.
    void dispatch(const StoreEvent& event);

private:
    std::map<std::string, Listener> mListeners;
};

// The App Store's client.
class AppStoreClient : public StoreEventSource {
public:
    static constexpr const char* PRODUCT_DETAILS_LOADED = "productDetailsLoaded";
    static constexpr const char* PURCHASE_SUCCEEDED = "purchaseSucceeded";
    static constexpr const char* PURCHASE_CANCELLED = "purchaseCancelled";
    static constexpr const char* PRODUCT_DETAILS_FAILED = "productDetailsFailed";
    static constexpr const char* PURCHASE_FAILED = "purchaseFailed";

    virtual bool isSupported() const = 0;
    virtual std::string version() const = 0;
    virtual bool canMakePayments() const = 0;
    // Answers with PRODUCT_DETAILS_LOADED (data "validProducts": ids) or PRODUCT_DETAILS_FAILED.
    virtual void loadProductDetails(const std::vector<std::string>& productIds) = 0;
    virtual void purchase(const std::string& productId) = 0;
};

// The Amazon Appstore's client.
class AmazonStoreClient : public StoreEventSource {
public:
    static constexpr const char* ITEM_DATA_LOADED = "itemDataLoaded";
    static constexpr const char* ITEM_DATA_FAILED = "itemDataFailed";
    static constexpr const char* PURCHASES_UPDATED = "purchasesUpdated";
    static constexpr const char* PURCHASES_UPDATE_FAILED = "purchasesUpdateFailed";
    static constexpr const char* PURCHASE_SUCCEEDED = "purchaseSucceeded";
    static constexpr const char* PURCHASE_FAILED = "purchaseFailed";
    static constexpr const char* PURCHASE_ALREADY_ENTITLED = "purchaseAlreadyEntitled";
    static constexpr const char* PRODUCT_ID_INVALID = "productIdInvalid";
    static constexpr const char* STORE_READY = "storeReady";

    virtual bool isSupported() const = 0;
    virtual std::string currentUser() const = 0;
    // ITEM_DATA_LOADED carries data "itemData", "unavailableSkus" and "receipts".
    virtual void loadItemData(const std::vector<std::string>& skus) = 0;
    virtual void purchaseItem(const std::string& sku) = 0;
};

// Google Play's client.
class GooglePlayClient : public StoreEventSource {
public:
    static constexpr const char* SERVICE_READY = "serviceReady";
    static constexpr const char* SERVICE_NOT_SUPPORTED = "serviceNotSupported";
    static constexpr const char* INVENTORY_LOADED = "inventoryLoaded";
    static constexpr const char* INVENTORY_FAILED = "inventoryFailed";
    static constexpr const char* PURCHASE_SUCCEEDED = "purchaseSucceeded";
    static constexpr const char* PURCHASE_FAILED = "purchaseFailed";
    static constexpr const char* CONSUME_SUCCEEDED = "consumeSucceeded";
    static constexpr const char* CONSUME_FAILED = "consumeFailed";
    // The error id of an event the player caused by cancelling the dialog.
    static constexpr const char* USER_CANCELLED = "userCancelled";

    virtual bool isSupported() const = 0;
    virtual std::string version() const = 0;
    virtual bool isServiceRunning() const = 0;
    virtual void startService(const std::string& publicKey) = 0;
    // INVENTORY_LOADED carries data "purchases": owned, unconsumed purchases [{productId, receipt}].
    virtual void loadInventory() = 0;
    virtual void purchase(const std::string& productId) = 0;
    // CONSUME_SUCCEEDED carries the consumed purchase's productId and its receipt.
    virtual void consume(const std::string& productId) = 0;
};

// Where the adapters get their clients: the sandbox when one is configured, else clients
// that report themselves unsupported. Tests put their own in.
class StoreClients {
public:
    static std::function<std::shared_ptr<AppStoreClient>()>& AppStoreFactory();
    static std::function<std::shared_ptr<AmazonStoreClient>()>& AmazonFactory();
    static std::function<std::shared_ptr<GooglePlayClient>()>& GooglePlayFactory();
};
