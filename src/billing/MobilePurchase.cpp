/*
 * Maps the game's product ids to the ids the store knows, and hands both purchases and the product
 * list to InAppBilling under those ids. PurchaseManager calls setProducts before its first
 * purchaseItem, with setUp telling it whether that has been done.
 */
#include "billing/MobilePurchase.h"

#include "Controllers/PlatformUtility.h"
#include "Model/GameDates.h"

#include <cstdlib>

namespace {
std::string Setting(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    // A variable set to an empty text counts as unset and yields the fallback.
    return value && *value ? value : fallback;
}
} // namespace

std::string MobilePurchase::BundleIdentifier() { return Setting("ZESTREL_BUNDLE_ID", "com.zestrel.game"); }

std::string MobilePurchase::ANDROID_PUBLIC_KEY() { return Setting("ZESTREL_GOOGLE_PLAY_KEY", ""); }

std::string MobilePurchase::getRealProdID(const std::string& productId) const
{
    // With the default bundle id, gold_pack_1 becomes com.zestrel.game.gold_pack_1 on iOS and
    // stays gold_pack_1 elsewhere.
    if (PlatformUtility::isIOS())
        return BundleIdentifier() + "." + productId;
    return productId;
}

void MobilePurchase::purchaseItem(const std::string& productId, InAppBillingInterface::SuccessHandler onSuccess,
    InAppBillingInterface::FailHandler onFail, InAppBillingInterface::CancelHandler onCancel)
{
    purchase(getRealProdID(productId), std::move(onSuccess), std::move(onFail), std::move(onCancel));
}

void MobilePurchase::setProducts()
{
    setUp = true;
    // A Kindle also passes the Android test.
    const std::string platform = PlatformUtility::isKindleFire() ? PLATFORM_KINDLE_FIRE
        : PlatformUtility::isAndroid()                            ? PLATFORM_ANDROID
        : PlatformUtility::isIOS()                                ? PLATFORM_IOS
                                                                  : PLATFORM_WINDOWS;
    std::vector<std::string> list;
    // Same mapping as in purchaseItem, so a bought id matches an entry set up here.
    for (const Package& package : GameDates::getInstance()->packages)
        list.push_back(getRealProdID(package.prod_id));
    androidPublicKey() = ANDROID_PUBLIC_KEY();
    setup(platform, list);
}
