/*
 * Declares an adapter that holds one purchase at a time: purchase stores its id and handlers in
 * the fields, and OnStoreEvent reads them back when the client reports.
 */
#pragma once

#include "billing/InAppBillingInterface.h"
#include "billing/StoreClients.h"

#include <memory>
#include <string>
#include <vector>

// The Amazon Appstore adapter: loads the item data once, then buys straight away.
class KindleFireInAppBilling : public InAppBillingInterface {
public:
    static std::shared_ptr<KindleFireInAppBilling> getInstance(const std::vector<std::string>& productIds);
    static void Reset();

    bool isSupported() override;
    void purchase(const std::string& productId, SuccessHandler onSuccess, FailHandler onFail,
        CancelHandler onCancel) override;

    std::vector<std::string> shopSkuList;
    nlohmann::json itemDatas; // null until first loaded
    nlohmann::json unavailableSkus = nlohmann::json::array();
    nlohmann::json receipts = nlohmann::json::array();
    // Also the id that is bought once the item data has loaded.
    std::string currentPurchaseID;
    SuccessHandler purchaseSuccessHandler;
    FailHandler purchaseFailHandler;
    CancelHandler purchaseCanceledHandler;

private:
    KindleFireInAppBilling();
    void OnStoreEvent(const StoreEvent& event);
    void CopyLists(const StoreEvent& event);

    // Null when no Amazon factory is set; isSupported is then false.
    std::shared_ptr<AmazonStoreClient> mClient;
};
