#pragma once

#include "billing/InAppBillingInterface.h"
#include "billing/StoreClients.h"

#include <memory>
#include <string>
#include <vector>

// The App Store adapter: asks for the details of its products, then buys the one asked for.
class IOSInAppBilling : public InAppBillingInterface {
public:
    static std::shared_ptr<IOSInAppBilling> getInstance(const std::vector<std::string>& productIds);
    static void Reset();

    bool isSupported() override;
    void purchase(const std::string& productId, SuccessHandler onSuccess, FailHandler onFail,
        CancelHandler onCancel) override;

    std::vector<std::string> productIDs;
    std::string productID;
    SuccessHandler successHandler;
    FailHandler failHandler;
    CancelHandler cancelHandler;

private:
    IOSInAppBilling();
    void Subscribe();
    void Unsubscribe();
    void OnDetailsLoaded(const StoreEvent& event);

    std::shared_ptr<AppStoreClient> mClient;
};
