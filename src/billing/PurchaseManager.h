#pragma once

#include <nlohmann/json.hpp>

#include "engine/anim/DelayedCall.h"

#include <functional>
#include <memory>
#include <string>

class NetStatusMonitor;

// The one entry for every purchase: gold packages for real money through the store (the
// hosting page on the web) and then the game server, and items for gold or coins through
// the game server.
class PurchaseManager {
public:
    using json = nlohmann::json;

    static constexpr const char* MONEY_CURRENCY = "crystals";
    static constexpr const char* MONEY_COINS = "coins";
    // The device record of store receipts the game server has not credited yet.
    static constexpr const char* PENDING_RECEIPTS_OBJECT = "pendingStoreReceipts";
    // The field of the game server's answer that refuses a receipt for good.
    static constexpr const char* RECEIPT_REFUSED = "receiptRefused";
    // The page function of the web variant that reports the end of a purchase.
    static constexpr const char* PAGE_PURCHASE_CALLBACK = "purchaseCompleted";
    // The texts (Title, Message) told when the store took the money and the server has not
    // credited it yet, and when a purchase got no answer in time.
    static constexpr const char* GOLD_COMING_TEXTS = "PurchaseManager/goldComing";
    static constexpr const char* NO_ANSWER_TEXTS = "PurchaseManager/noAnswer";

    static PurchaseManager& getInstance();
    PurchaseManager();
    ~PurchaseManager();

    // Takes the page's purchase answers; again whenever the game starts on another page.
    void ListenToPage();
    // Hears the connection come back from the game's monitor; again whenever the game starts
    // with another monitor.
    void WatchConnection();
    void purchasePackage(const std::string& productId, std::function<void()> onComplete = nullptr);
    void purchaseItem(const std::string& productId, double price, const std::string& currencyKind,
        std::function<void()> onComplete);
    void processPayment(const json& record);
    void processPaymentMobile(const json& result);
    void packagePurchasedOnServer(const json& answer = nullptr);
    void purchaseFailed(const std::string& message = "");
    void purchaseCanceled();

    // Sends every receipt the server has not credited yet; an accepted or refused one is
    // dropped from the device, one that could not be sent stays for the next try.
    void ResendPendingReceipts();
    static json PendingReceipts();

    std::function<void()> current_call_back;
    std::string current_product_id;
    std::string current_product_price;
    std::string current_package_id;
    std::function<void()> package_success_callback;

private:
    bool enoughResources(double price, const std::string& currencyKind) const;
    void processingCurrency(const std::string& productId);
    // answer: the server's, with the balances after the charge when it sends them.
    void successProductPurchase(const nlohmann::json& answer = nullptr);
    void failProductPurchase(bool queued, bool balanceTooSmall = false);
    static void ShowBuyCurrency();
    void KontagentPurchaseItem(const std::string& result);
    json PackageBody(const std::string& productId, const json& receipt) const;
    static void KeepReceipt(const json& receipt, const json& body);
    static void DropReceipt(const std::string& transactionId);
    void OnPageAnswer(const json& arguments);
    void Overlay(bool on, const std::string& key = "");
    // The server did not credit a receipt the store had paid for.
    void CreditFailed(const std::string& transaction);

    int mConnectionListener = 0;
    std::weak_ptr<NetStatusMonitor> mWatched;
    bool mResending = false;
    std::shared_ptr<engine::DelayedCall> mWaitTimer;
};
