#pragma once

#include "billing/InAppBillingInterface.h"
#include "billing/StoreClients.h"

#include <memory>
#include <string>

// The Google Play adapter: a purchase counts as done only once it has been consumed, and an
// owned purchase left unconsumed is consumed before a new one is made.
class AndroidInAppBilling : public InAppBillingInterface {
public:
    static std::shared_ptr<AndroidInAppBilling> getInstance(const std::string& publicKey);
    static void Reset();

    bool isSupported() override;
    void purchase(const std::string& productId, SuccessHandler onSuccess, FailHandler onFail,
        CancelHandler onCancel) override;

    std::string public_key;
    std::string productID;
    SuccessHandler successHandler;
    FailHandler failHandler;
    CancelHandler cancelHandler;

private:
    AndroidInAppBilling();
    void Subscribe();
    void OnInventoryLoaded(const StoreEvent& event);
    void OnError(const StoreEvent& event);

    std::shared_ptr<GooglePlayClient> mClient;
};
