#pragma once

#include "billing/InAppBilling.h"

#include <string>

// The purchase entry of the mobile stores. The store client is set up later, on the first
// package purchase, once the product list is known; creating the entry does nothing further.
class MobilePurchase : public InAppBilling {
public:
    MobilePurchase() = default;

    // The application's bundle identifier and the Google Play key: settings of the build.
    static std::string BundleIdentifier();
    static std::string ANDROID_PUBLIC_KEY();

    std::string getRealProdID(const std::string& productId) const;
    void purchaseItem(const std::string& productId, InAppBillingInterface::SuccessHandler onSuccess,
        InAppBillingInterface::FailHandler onFail, InAppBillingInterface::CancelHandler onCancel);
    void setProducts();
    bool setUp = false;
};
