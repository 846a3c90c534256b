/*
 * Buys through the App Store with one shared adapter and the client's events. A purchase
 * subscribes, loads the details of the whole product list, and buys the wanted product if the
 * store calls it valid. An outcome that has a handler removes the listeners first and then calls
 * it, so the next purchase subscribes afresh. The product and handlers live in fields that the
 * events read.
 */
#include "billing/IOSInAppBilling.h"

#include "billing/InAppBilling.h"

#include <algorithm>
#include <iostream>

using json = nlohmann::json;

namespace {
std::shared_ptr<IOSInAppBilling>& Instance()
{
    static std::shared_ptr<IOSInAppBilling> instance;
    return instance;
}
} // namespace

std::shared_ptr<IOSInAppBilling> IOSInAppBilling::getInstance(const std::vector<std::string>& productIds)
{
    if (!Instance())
        Instance().reset(new IOSInAppBilling());
    // The list is replaced on each call, also for an instance that already exists; the next
    // purchase asks the store about the new one.
    Instance()->productIDs = productIds;
    return Instance();
}

void IOSInAppBilling::Reset() { Instance().reset(); }

IOSInAppBilling::IOSInAppBilling()
{
    const auto& factory = StoreClients::AppStoreFactory();
    mClient = factory ? factory() : nullptr;
    if (mClient && mClient->isSupported())
        std::clog << "[store] App Store client " << mClient->version()
                  << (mClient->canMakePayments() ? ", purchases allowed" : ", purchases not allowed") << "\n";
}

bool IOSInAppBilling::isSupported() { return mClient && mClient->isSupported(); }

void IOSInAppBilling::Subscribe()
{
    // Weak, since the adapter owns the client that holds these listeners; a strong pointer would
    // keep both alive after Reset().
    const std::weak_ptr<IOSInAppBilling> weak = Instance();
    // The handlers are plain function pointers and can capture nothing, so each receives the
    // adapter as an argument.
    const auto on = [this, weak](const char* type, void (*handle)(IOSInAppBilling&, const StoreEvent&)) {
        if (!mClient->hasEventListener(type))
            mClient->addEventListener(type, [weak, handle](const StoreEvent& event) {
                if (const auto self = weak.lock())
                    handle(*self, event);
            });
    };
    on(AppStoreClient::PRODUCT_DETAILS_LOADED, [](IOSInAppBilling& self, const StoreEvent& e) { self.OnDetailsLoaded(e); });
    on(AppStoreClient::PURCHASE_SUCCEEDED, [](IOSInAppBilling& self, const StoreEvent& e) {
        if (!self.successHandler)
            return;
        // Must come before the handler: if that starts a new purchase, unsubscribing afterwards
        // would remove the listeners the new one needs.
        self.Unsubscribe();
        // The store's data is passed on whole, with productId set last so that the event's own
        // value wins over one in the data.
        json result = e.data;
        result["productId"] = e.productId;
        // A copy, as a new purchase begun inside the handler overwrites the field.
        auto handler = self.successHandler;
        handler(result);
    });
    on(AppStoreClient::PURCHASE_CANCELLED, [](IOSInAppBilling& self, const StoreEvent&) {
        if (!self.cancelHandler)
            return;
        self.Unsubscribe();
        auto handler = self.cancelHandler;
        handler();
    });
    const auto failed = [](IOSInAppBilling& self, const StoreEvent& e) {
        if (!self.failHandler)
            return;
        self.Unsubscribe();
        auto handler = self.failHandler;
        handler(e.ToString());
    };
    on(AppStoreClient::PRODUCT_DETAILS_FAILED, failed);
    on(AppStoreClient::PURCHASE_FAILED, failed);
}

void IOSInAppBilling::Unsubscribe()
{
    for (const char* type : {AppStoreClient::PRODUCT_DETAILS_LOADED, AppStoreClient::PURCHASE_SUCCEEDED,
             AppStoreClient::PURCHASE_CANCELLED, AppStoreClient::PRODUCT_DETAILS_FAILED, AppStoreClient::PURCHASE_FAILED})
        mClient->removeEventListener(type);
}

void IOSInAppBilling::purchase(const std::string& productId, SuccessHandler onSuccess, FailHandler onFail,
    CancelHandler onCancel)
{
    if (!isSupported())
        return;
    productID = productId;
    successHandler = std::move(onSuccess);
    failHandler = std::move(onFail);
    cancelHandler = std::move(onCancel);
    Subscribe();
    // When payments are not allowed, the listeners just added are taken off again before the
    // failure is reported.
    if (mClient->canMakePayments()) {
        mClient->loadProductDetails(productIDs);
        return;
    }
    Unsubscribe();
    if (auto handler = failHandler)
        handler(InAppBilling::SERVICE_UNAVAILABLE);
}

void IOSInAppBilling::OnDetailsLoaded(const StoreEvent& event)
{
    const json valid = event.data.value("validProducts", json::array());
    // The product must also be in productIDs, as only those are asked about. If validProducts is
    // missing, the list counts as empty and "coins_pack_5" fails with "coins_pack_5: product not
    // found".
    if (std::find(valid.begin(), valid.end(), json(productID)) != valid.end()) {
        mClient->purchase(productID);
        return;
    }
    if (!failHandler)
        return;
    Unsubscribe();
    auto handler = failHandler;
    handler(productID + ": " + InAppBilling::PRODUCT_NOT_FOUND);
}
