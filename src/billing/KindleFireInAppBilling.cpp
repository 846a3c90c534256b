/*
 * Carries a purchase through the Amazon store by events. The first purchase finds no item data and
 * asks for it; the loaded event calls purchase again with the remembered id and handlers, and this
 * time the item is bought. The store's outcome is an event too, which runs the remembered success
 * or fail handler. Callers share one adapter, made on first request and dropped by Reset.
 */
#include "billing/KindleFireInAppBilling.h"

#include <iostream>

using json = nlohmann::json;

namespace {
std::shared_ptr<KindleFireInAppBilling>& Instance()
{
    static std::shared_ptr<KindleFireInAppBilling> instance;
    return instance;
}
} // namespace

std::shared_ptr<KindleFireInAppBilling> KindleFireInAppBilling::getInstance(const std::vector<std::string>& productIds)
{
    if (!Instance()) {
        // The constructor is private, so std::make_shared could not call it.
        Instance().reset(new KindleFireInAppBilling());
        // The client's events reach the adapter only while it lives.
        if (const auto& client = Instance()->mClient; client && client->isSupported()) {
            // A shared pointer in the listeners would close a circle from adapter to client to
            // listener and back, and Reset could then destroy neither.
            const std::weak_ptr<KindleFireInAppBilling> weak = Instance();
            for (const char* type : {AmazonStoreClient::ITEM_DATA_LOADED, AmazonStoreClient::ITEM_DATA_FAILED,
                     AmazonStoreClient::PURCHASES_UPDATED, AmazonStoreClient::PURCHASES_UPDATE_FAILED,
                     AmazonStoreClient::PURCHASE_SUCCEEDED, AmazonStoreClient::PURCHASE_FAILED,
                     AmazonStoreClient::PURCHASE_ALREADY_ENTITLED, AmazonStoreClient::PRODUCT_ID_INVALID,
                     AmazonStoreClient::STORE_READY})
                client->addEventListener(type, [weak](const StoreEvent& event) {
                    if (const auto self = weak.lock())
                        self->OnStoreEvent(event);
                });
            std::clog << "[store] Amazon store user " << client->currentUser() << "\n";
        }
    }
    // Runs for an existing adapter too, so the next load asks for the latest list.
    Instance()->shopSkuList = productIds;
    return Instance();
}

void KindleFireInAppBilling::Reset() { Instance().reset(); }

KindleFireInAppBilling::KindleFireInAppBilling()
{
    const auto& factory = StoreClients::AmazonFactory();
    mClient = factory ? factory() : nullptr;
}

bool KindleFireInAppBilling::isSupported() { return mClient && mClient->isSupported(); }

void KindleFireInAppBilling::purchase(const std::string& productId, SuccessHandler onSuccess, FailHandler onFail,
    CancelHandler onCancel)
{
    // The answer comes later as an event, so id and handlers wait in members; a new purchase
    // replaces the previous one's.
    currentPurchaseID = productId;
    purchaseSuccessHandler = std::move(onSuccess);
    purchaseFailHandler = std::move(onFail);
    purchaseCanceledHandler = std::move(onCancel);
    if (!mClient)
        return;
    // Still null after a failed load, so the next purchase tries loading again.
    if (itemDatas.is_null())
        mClient->loadItemData(shopSkuList);
    else
        mClient->purchaseItem(productId);
}

void KindleFireInAppBilling::CopyLists(const StoreEvent& event)
{
    // A missing list becomes an empty array, not null: a null itemDatas after a load would make
    // purchase load again without end.
    itemDatas = event.data.value("itemData", json::array());
    unavailableSkus = event.data.value("unavailableSkus", json::array());
    receipts = event.data.value("receipts", json::array());
}

void KindleFireInAppBilling::OnStoreEvent(const StoreEvent& event)
{
    const std::string& type = event.type;
    if (type == AmazonStoreClient::ITEM_DATA_LOADED) {
        CopyLists(event);
        purchase(currentPurchaseID, purchaseSuccessHandler, purchaseFailHandler, purchaseCanceledHandler);
    } else if (type == AmazonStoreClient::PURCHASES_UPDATED) {
        CopyLists(event);
    } else if (type == AmazonStoreClient::PURCHASE_SUCCEEDED) {
        // Runs a copy, since the handler may start another purchase, which overwrites the member.
        if (auto handler = purchaseSuccessHandler) {
            json result = {{"productId", event.productId}};
            if (event.data.contains("receipt"))
                result["receipt"] = event.data["receipt"];
            handler(result);
        }
    } else if (type == AmazonStoreClient::ITEM_DATA_FAILED || type == AmazonStoreClient::PURCHASE_FAILED ||
               type == AmazonStoreClient::PRODUCT_ID_INVALID) {
        if (auto handler = purchaseFailHandler)
            handler(event.ToString());
    }
    // Already entitled, a failed update and store ready end nothing.
}
