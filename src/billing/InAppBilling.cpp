/*
 * Keeps one adapter in a static slot, filled by the first setup() that knows its platform, and
 * sends purchases to it. A purchase that cannot reach a working store is answered here through the
 * fail handler.
 */
#include "billing/InAppBilling.h"

#include "billing/AndroidInAppBilling.h"
#include "billing/IOSInAppBilling.h"
#include "billing/KindleFireInAppBilling.h"

std::shared_ptr<InAppBillingInterface>& InAppBilling::inAppBilling()
{
    static std::shared_ptr<InAppBillingInterface> adapter;
    return adapter;
}

std::string& InAppBilling::androidPublicKey()
{
    static std::string key;
    return key;
}

void InAppBilling::setup(const std::string& platform, const std::vector<std::string>& productIds)
{
    // The first adapter stays until Reset(), so later calls change neither platform nor products.
    if (inAppBilling())
        return;
    if (platform == PLATFORM_IOS) {
        // The test item stands in only for an empty list here, while the Kindle list always gains
        // its own.
        inAppBilling() = IOSInAppBilling::getInstance(productIds.empty() ? std::vector<std::string>{iosTestItemId} : productIds);
    } else if (platform == PLATFORM_KINDLE_FIRE) {
        std::vector<std::string> list = productIds;
        list.push_back(kindleTestItemId);
        inAppBilling() = KindleFireInAppBilling::getInstance(list);
    } else if (platform == PLATFORM_ANDROID) {
        // The key is read at this moment, so it has to be set before setup().
        inAppBilling() = AndroidInAppBilling::getInstance(androidPublicKey());
    }
}

void InAppBilling::purchase(const std::string& productId, InAppBillingInterface::SuccessHandler onSuccess,
    InAppBillingInterface::FailHandler onFail, InAppBillingInterface::CancelHandler onCancel)
{
    // The copied pointer keeps the adapter alive should a handler call Reset() during the
    // purchase.
    const auto adapter = inAppBilling();
    if (!adapter) {
        if (onFail)
            onFail(SERVICE_UNAVAILABLE);
        return;
    }
    if (adapter->isSupported())
        adapter->purchase(productId, std::move(onSuccess), std::move(onFail), std::move(onCancel));
    else if (onFail)
        onFail(UNSUPORTED);
}

void InAppBilling::Reset()
{
    // The iOS and Android classes hold their instances themselves, so clearing the slot alone
    // would bring the old ones back.
    inAppBilling().reset();
    IOSInAppBilling::Reset();
    KindleFireInAppBilling::Reset();
    AndroidInAppBilling::Reset();
}
