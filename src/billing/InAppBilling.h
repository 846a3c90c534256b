/*
 * Declares the one entry point for buying, whatever the store: setup() once with the platform,
 * then purchase() with handlers for the outcome.
 */
#pragma once

#include "billing/InAppBillingInterface.h"

#include <memory>
#include <string>
#include <vector>

// The store facade: chooses one adapter for the run and buys through it.
class InAppBilling {
public:
    static constexpr const char* PLATFORM_IOS = "ios";
    static constexpr const char* PLATFORM_ANDROID = "android";
    static constexpr const char* PLATFORM_KINDLE_FIRE = "kindle";
    // No adapter belongs to this platform in setup(), so purchases there fail with
    // SERVICE_UNAVAILABLE.
    static constexpr const char* PLATFORM_WINDOWS = "windows";
    // This and the next two are the reasons a fail handler receives as text; adapters may put a
    // product id in front.
    static constexpr const char* UNSUPORTED = "unsuported";
    static constexpr const char* SERVICE_UNAVAILABLE = "unavailable service";
    static constexpr const char* PRODUCT_NOT_FOUND = "product not found";
    static constexpr const char* iosTestItemId = "coins_pack_5";
    static constexpr const char* kindleTestItemId = "currency_pack_100";

    virtual ~InAppBilling() = default;

    // Returns the slot itself, so an assignment replaces the adapter. It is null until setup()
    // finds a match.
    static std::shared_ptr<InAppBillingInterface>& inAppBilling();
    static std::string& androidPublicKey();

    static void setup(const std::string& platform, const std::vector<std::string>& productIds);
    static void purchase(const std::string& productId, InAppBillingInterface::SuccessHandler onSuccess,
        InAppBillingInterface::FailHandler onFail, InAppBillingInterface::CancelHandler onCancel);
    // Forgets the adapter (tests that start the layer again).
    static void Reset();
};
