/*
 * Buys through Google Play as a chain of client events around one shared adapter. A purchase first
 * loads the inventory, starting the service if need be; a product already owned is consumed,
 * otherwise it is bought, and the inventory is loaded again to find and consume it. Success is
 * reported only when the consumption succeeds. The product and handlers of the latest purchase sit
 * in fields that the events read, so a second purchase replaces the first one's.
 */
#include "billing/AndroidInAppBilling.h"

#include "billing/InAppBilling.h"

#include <iostream>

using json = nlohmann::json;

namespace {
std::shared_ptr<AndroidInAppBilling>& Instance()
{
    static std::shared_ptr<AndroidInAppBilling> instance;
    return instance;
}
} // namespace

std::shared_ptr<AndroidInAppBilling> AndroidInAppBilling::getInstance(const std::string& publicKey)
{
    // The constructor is private, which rules out make_shared. The key is replaced on each call,
    // also for an existing instance, and is used when the service is started.
    if (!Instance())
        Instance().reset(new AndroidInAppBilling());
    Instance()->public_key = publicKey;
    return Instance();
}

void AndroidInAppBilling::Reset() { Instance().reset(); }

AndroidInAppBilling::AndroidInAppBilling()
{
    // Without a factory the client stays null, and isSupported() then answers false.
    const auto& factory = StoreClients::GooglePlayFactory();
    mClient = factory ? factory() : nullptr;
    if (mClient)
        std::clog << "[store] Google Play client " << mClient->version() << "\n";
}

bool AndroidInAppBilling::isSupported() { return mClient && mClient->isSupported(); }

void AndroidInAppBilling::Subscribe()
{
    // The adapter owns the client and the client owns the listeners. A strong pointer in a
    // listener would close that circle and keep the adapter alive after Reset(); with a weak one,
    // late events are dropped.
    const std::weak_ptr<AndroidInAppBilling> weak = Instance();
    const auto on = [this, weak](const char* type, void (*handle)(AndroidInAppBilling&, const StoreEvent&)) {
        // Listeners stay on between purchases, so this check keeps a second purchase from having
        // each event handled twice.
        if (!mClient->hasEventListener(type))
            mClient->addEventListener(type, [weak, handle](const StoreEvent& event) {
                if (const auto self = weak.lock())
                    handle(*self, event);
            });
    };
    on(GooglePlayClient::SERVICE_READY, [](AndroidInAppBilling& self, const StoreEvent&) { self.mClient->loadInventory(); });
    on(GooglePlayClient::SERVICE_NOT_SUPPORTED, [](AndroidInAppBilling& self, const StoreEvent&) {
        if (auto handler = self.failHandler)
            handler(InAppBilling::UNSUPORTED);
    });
    on(GooglePlayClient::INVENTORY_LOADED, [](AndroidInAppBilling& self, const StoreEvent& e) { self.OnInventoryLoaded(e); });
    on(GooglePlayClient::PURCHASE_SUCCEEDED, [](AndroidInAppBilling& self, const StoreEvent&) {
        // The new purchase is owned now; the inventory finds it and consumes it.
        self.mClient->loadInventory();
    });
    on(GooglePlayClient::CONSUME_SUCCEEDED, [](AndroidInAppBilling& self, const StoreEvent& e) {
        // The handler is copied before the call, because it may start another purchase and
        // overwrite the field while it runs.
        if (auto handler = self.successHandler) {
            json result = {{"productId", e.productId}};
            if (e.data.contains("receipt"))
                result["receipt"] = e.data["receipt"];
            handler(result);
        }
    });
    const auto error = [](AndroidInAppBilling& self, const StoreEvent& e) { self.OnError(e); };
    on(GooglePlayClient::INVENTORY_FAILED, error);
    on(GooglePlayClient::PURCHASE_FAILED, error);
    on(GooglePlayClient::CONSUME_FAILED, error);
}

void AndroidInAppBilling::purchase(const std::string& productId, SuccessHandler onSuccess, FailHandler onFail,
    CancelHandler onCancel)
{
    if (!isSupported())
        return;
    productID = productId;
    successHandler = std::move(onSuccess);
    failHandler = std::move(onFail);
    cancelHandler = std::move(onCancel);
    Subscribe();
    // With a running service no SERVICE_READY is awaited, so the inventory is loaded directly;
    // otherwise that event loads it.
    if (mClient->isServiceRunning())
        mClient->loadInventory();
    else
        mClient->startService(public_key);
}

void AndroidInAppBilling::OnInventoryLoaded(const StoreEvent& event)
{
    for (const json& owned : event.data.value("purchases", json::array()))
        if (owned.value("productId", std::string()) == productID) {
            // Reached both for a leftover from an earlier run and for the purchase just made;
            // either way CONSUME_SUCCEEDED ends the chain.
            mClient->consume(productID);
            return;
        }
    if (mClient->isServiceRunning()) {
        mClient->purchase(productID);
        return;
    }
    if (auto handler = failHandler)
        handler(event.productId + "_" + InAppBilling::PRODUCT_NOT_FOUND);
}

void AndroidInAppBilling::OnError(const StoreEvent& event)
{
    // A user who backs out is no failure, so only the cancel handler hears of it.
    if (event.errorId == GooglePlayClient::USER_CANCELLED) {
        if (auto handler = cancelHandler)
            handler();
        return;
    }
    if (auto handler = failHandler)
        handler(event.ToString());
}
