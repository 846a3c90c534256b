#include "billing/PurchaseManager.h"

#include "Server/adx/AttributionOnceFlag.h"

#include "Common/Constants/HubvaleConstants.h"
#include "Common/Constants/CommonConstants.h"
#include "Common/Constants/MenuConstants.h"
#include "Common/GameOptions/DeviceData.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/GameOptions/StartParams.h"
#include "Common/PopupLibrary/NetworkActivity.h"
#include "Common/PopupLibrary/Notices/NoConnection.h"
#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/Utils/UtilFunctions.h"
#include "Controllers/PageTracking.h"
#include "Controllers/PlatformUtility.h"
#include "Model/GameDates.h"
#include "Server/HTTPDigestMobile.h"
#include "Server/NetStatusMonitor.h"
#include "Server/adx/IAdx.h"
#include "Server/kontagent/AbstractKontagent.h"
#include "IUIUpdater.h"
#include "ZestrelGame.h"
#include "billing/MobilePurchase.h"
#include "engine/anim/Clock.h"
#include "engine/bridge/PageBridge.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

using json = nlohmann::json;

namespace {

PurchaseManager* sInstance = nullptr;

std::string Text(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

std::string OpenLevel()
{
    const auto& model = GameDates::getInstance();
    return model->user ? std::to_string(static_cast<long long>(model->user->level + 1)) : "1";
}

int IsPayer()
{
    const auto& model = GameDates::getInstance();
    return model->user ? model->user->is_payer : 0;
}

void ShowPopup(int id, const PopupArgs& args = PopupArgs())
{
    if (const auto popups = ZestrelGame::PopupsManagerInstance())
        popups->ShowPopup(id, args);
}

// A message in the connection popup's form: title and text from the translated texts. A
// paid one wears the popup's reassuring look, as the player's money is safe.
void ShowMessage(const std::string& group, bool paid = false)
{
    ShowPopup(PopupId::NO_CONNECTION_POPUP,
        PopupArgs{{"title", UtilFunctions::GetTranslatedString(group + "Title")},
            {"message", UtilFunctions::GetTranslatedString(group + "Message")}, {NoConnection::PAID, paid}});
}

bool IsGoldFamily(const std::string& id)
{
    return id.find("currency_pack_") != std::string::npos || id.find("gold_pack_") != std::string::npos ||
        id == "currency_offer_20";
}

bool IsCoinFamily(const std::string& id) { return id.find("coins_pack_") != std::string::npos; }

std::string PendingName()
{
    return std::string(PurchaseManager::PENDING_RECEIPTS_OBJECT) + GameDates::getInstance()->current_user_id;
}

bool Refused(int status) { return status >= 400 && status <= 499; }

// The game server refused the receipt itself (not valid, used already, another player's): no
// second try changes that. Every other failure (a login, a limit, an outage) may pass later.
bool ReceiptRefused()
{
    if (!Refused(HTTPDigestMobile::FailureStatus()))
        return false;
    const json body = json::parse(HTTPDigestMobile::FailureBody(), nullptr, false);
    if (!body.is_object())
        return false;
    const auto refused = body.find(PurchaseManager::RECEIPT_REFUSED);
    return refused != body.end() && *refused == true;
}

// The longest a purchase keeps the player waiting: the store and then the server have each
// had their own time to answer by then.
constexpr double PURCHASE_WAIT_SECONDS = 60;

// The game server's answer to an item the player's balance does not cover.
constexpr int BALANCE_TOO_SMALL = 402;

} // namespace

PurchaseManager& PurchaseManager::getInstance()
{
    static PurchaseManager* instance = new PurchaseManager();
    return *instance;
}

PurchaseManager::PurchaseManager()
{
    if (sInstance)
        throw std::logic_error("this is singleton");
    sInstance = this;
    ListenToPage();
    WatchConnection();
}

void PurchaseManager::ListenToPage()
{
    if (const auto bridge = engine::PageBridge::instance(); bridge && !ZestrelGame::IsMobile())
        bridge->addCallback(PAGE_PURCHASE_CALLBACK, [](const json& arguments) {
            if (sInstance)
                sInstance->OnPageAnswer(arguments);
            return json();
        });
}

void PurchaseManager::Overlay(bool on, const std::string& key)
{
    if (mWaitTimer)
        mWaitTimer->cancel();
    mWaitTimer.reset();
    if (const auto overlay = ZestrelGame::NetworkActivityInstance()) {
        if (on)
            overlay->turnOn(UtilFunctions::GetTranslatedString(key));
        else
            overlay->turnOff();
    }
    if (!on)
        return;
    // No answer must freeze the screen: the wait ends with a word on what will happen.
    if (const auto clock = ZestrelGame::RootClock())
        mWaitTimer = clock->delayCall([] {
            if (!sInstance)
                return;
            sInstance->mWaitTimer.reset();
            sInstance->Overlay(false);
            ShowMessage(NO_ANSWER_TEXTS);
        }, PURCHASE_WAIT_SECONDS);
}

PurchaseManager::~PurchaseManager()
{
    if (mWaitTimer)
        mWaitTimer->cancel();
    if (const auto monitor = mWatched.lock(); monitor && mConnectionListener)
        monitor->RemoveStatusChangedListener(mConnectionListener);
    sInstance = nullptr;
}

void PurchaseManager::WatchConnection()
{
    const auto monitor = ZestrelGame::NetStatusMonitorInstance();
    if (!monitor || monitor == mWatched.lock())
        return;
    if (const auto previous = mWatched.lock(); previous && mConnectionListener)
        previous->RemoveStatusChangedListener(mConnectionListener);
    mWatched = monitor;
    // A receipt paid for while the server could not be reached is credited once it can.
    mConnectionListener = monitor->AddStatusChangedListener([](bool connected) {
        if (connected && sInstance)
            sInstance->ResendPendingReceipts();
    });
}

// ---- Packages ----

void PurchaseManager::purchasePackage(const std::string& productId, std::function<void()> onComplete)
{
    package_success_callback = std::move(onComplete);
    const auto monitor = ZestrelGame::NetStatusMonitorInstance();
    if (monitor && !monitor->isConnected()) {
        ShowPopup(PopupId::NO_CONNECTION_POPUP);
        return;
    }
    Overlay(true, "NetworkActivity/purchasingGold");
    if (ZestrelGame::IsMobile()) {
        const auto billing = ZestrelGame::MobileBillingInstance();
        if (!billing) {
            purchaseFailed(InAppBilling::SERVICE_UNAVAILABLE);
            return;
        }
        if (!billing->setUp)
            billing->setProducts();
        current_package_id = productId;
        billing->purchaseItem(
            productId, [](const json& result) { getInstance().processPaymentMobile(result); },
            [](const json& value) { getInstance().purchaseFailed(value.is_string() ? value.get<std::string>() : value.dump()); },
            [] { getInstance().purchaseCanceled(); });
        return;
    }
    current_package_id = productId;
    long long level = 0;
    const auto parameters = ZestrelGame::GamePlayParametersInstance();
    if (ZestrelGame::IsGamePlayActive() && parameters)
        level = parameters->CurrentLevelNum();
    else if (const auto& user = GameDates::getInstance()->user)
        level = static_cast<long long>(user->scores().size());
    if (const auto bridge = engine::PageBridge::instance()) {
        try {
            bridge->call("ZGame.interactions.purchaseFBItem", json::array({productId, 1, nullptr, level, 0}));
        } catch (const std::exception&) {
            // The page's own trouble; the purchase simply does not start.
        }
    }
    if (StartParams::IsLocalBuild())
        processPayment({{"productId", productId}});
}

json PurchaseManager::PackageBody(const std::string& productId, const json& receipt) const
{
    std::string platform;
    if (PlatformUtility::isIOS())
        platform = "ios";
    else if (PlatformUtility::isKindleFire())
        platform = "kindle";
    else if (PlatformUtility::isAndroid())
        platform = "android";
    else if (!ZestrelGame::IsMobile())
        platform = "flash";
    std::string currency = "usd";
    const auto& model = GameDates::getInstance();
    if (!GameDates::IsGuest()) {
        const json social = model->SocialCurrency();
        if (social.is_object() && social.contains("user_currency") && social["user_currency"].is_string())
            currency = social["user_currency"].get<std::string>();
    }
    json body = {{"productId", productId}, {"platform", platform}, {"ownerId", ""}, {"currency", currency}};
    if (!receipt.is_null())
        body["receipt"] = receipt;
    return body;
}

void PurchaseManager::processPaymentMobile(const json& result)
{
    const json receipt = result.is_object() && result.contains("receipt") ? result["receipt"] : json();
    const json body = PackageBody(current_package_id, receipt);
    // The store has taken the money: the receipt stays on the device until the server has
    // credited it, so an answer lost on the way is sent again, not paid for nothing.
    KeepReceipt(receipt, body);
    const std::string transaction = receipt.is_object() ? receipt.value("transactionId", std::string()) : std::string();
    GameDates::getInstance()->buyPackage(
        [transaction](const json& answer) {
            DropReceipt(transaction);
            getInstance().packagePurchasedOnServer(answer);
        },
        [transaction] { getInstance().CreditFailed(transaction); },
        body);
}

void PurchaseManager::CreditFailed(const std::string& transaction)
{
    // Refused for good: the receipt is worth nothing. Otherwise it stays on the device and is
    // sent again, so the paid gold is still to come, not lost.
    if (transaction.empty() || ReceiptRefused()) {
        DropReceipt(transaction);
        purchaseFailed();
        return;
    }
    Overlay(false);
    ShowMessage(GOLD_COMING_TEXTS, true);
}

void PurchaseManager::packagePurchasedOnServer(const json&) { processPayment({{"productId", current_package_id}}); }

void PurchaseManager::purchaseFailed(const std::string&)
{
    Overlay(false);
    ShowPopup(PopupId::PURCHASE_FAILED_POPUP);
}

void PurchaseManager::purchaseCanceled() { Overlay(false); }

void PurchaseManager::processPayment(const json& record)
{
    Overlay(false);
    const std::string productId = record.value("productId", std::string());
    if (IsGoldFamily(productId) || IsCoinFamily(productId))
        processingCurrency(productId);
    if (package_success_callback) {
        auto callback = package_success_callback;
        callback();
    }
}

void PurchaseManager::processingCurrency(const std::string& productId)
{
    auto& model = *GameDates::getInstance();
    const Package* package = model.getProduct(productId);
    // A package the catalogue does not know has no amount to credit.
    if (!package)
        return;
    const Package bought = *package;
    // Gold is asked first: an id that reads as both is a gold package.
    if (IsCoinFamily(productId) && !IsGoldFamily(productId)) {
        model.addCoins(bought.amount);
        model.setUserData();
        return;
    }
    model.addCurrency(bought.amount);
    // The server credited the package itself; the device keeps the same balance.
    model.setUserData();
    const std::string platform = PlatformUtility::platform();
    std::string name = "fbPurchase";
    if (platform == CommonConstants::PLATFORM_TYPE_ANDROID)
        name = "AndPurchase";
    else if (platform == CommonConstants::PLATFORM_TYPE_AMAZON)
        name = "amazonPurchase";
    else if (platform == CommonConstants::PLATFORM_TYPE_IOS)
        name = "iosPurchase";
    const bool ios = platform == CommonConstants::PLATFORM_TYPE_IOS;
    const std::string audience = model.user ? model.user->audience_tag : "a";
    const std::string value = audience == "b" ? "1" : audience == "def" ? "2" : "0";
    const auto parameters = ZestrelGame::GamePlayParametersInstance();
    const long long levelOfPurchase = ZestrelGame::GamePlayInstance() && parameters ? parameters->CurrentLevelNum() : 0;
    if (const auto analytics = ZestrelGame::KontagentInstance())
        analytics->customEvent(name, productId, ios ? bought.price : bought.currency + bought.price,
            ios ? bought.currency : "", OpenLevel(), value, {{"isPayer", IsPayer()}, {"level_of_purchase", levelOfPurchase}});
    if (!ZestrelGame::IsMobile())
        PageTracking::TrackOnce(HubvaleConstants::BUY_GOLD_ID, HubvaleConstants::BUY_GOLD_SO);
    // The once-flag is kept only when the attribution client took the report.
    AttributionOnceFlag::Report(std::string(MenuConstants::ADX_FIRST_PURCHASE), bought.price, bought.currency);
}

// ---- Receipts kept until credited ----

json PurchaseManager::PendingReceipts()
{
    json record = DeviceData::getObject(PendingName());
    return record.is_array() ? record : json::array();
}

void PurchaseManager::KeepReceipt(const json& receipt, const json& body)
{
    if (!receipt.is_object() || !receipt.contains("transactionId"))
        return;
    json list = PendingReceipts();
    for (const json& kept : list)
        if (kept["receipt"].value("transactionId", std::string()) == receipt["transactionId"])
            return;
    list.push_back({{"receipt", receipt}, {"body", body}});
    DeviceData::setObject(PendingName(), list);
}

void PurchaseManager::DropReceipt(const std::string& transactionId)
{
    if (transactionId.empty())
        return;
    json list = PendingReceipts();
    json kept = json::array();
    for (const json& entry : list)
        if (entry["receipt"].value("transactionId", std::string()) != transactionId)
            kept.push_back(entry);
    if (kept.empty())
        DeviceData::deleteObject(PendingName());
    else
        DeviceData::setObject(PendingName(), kept);
}

void PurchaseManager::ResendPendingReceipts()
{
    const auto& model = GameDates::getInstance();
    if (mResending || !model->user || !model->server)
        return;
    const json list = PendingReceipts();
    if (list.empty())
        return;
    mResending = true;
    auto remaining = std::make_shared<std::size_t>(list.size());
    const auto finished = [remaining] {
        if (--*remaining == 0 && sInstance)
            sInstance->mResending = false;
    };
    for (const json& entry : list) {
        const std::string transaction = entry["receipt"].value("transactionId", std::string());
        const std::string productId = entry["body"].value("productId", std::string());
        model->buyPackage(
            [transaction, productId, finished](const json&) {
                DropReceipt(transaction);
                // Credited now, quietly: the purchase screen is long gone.
                if (sInstance && (IsGoldFamily(productId) || IsCoinFamily(productId)))
                    sInstance->processingCurrency(productId);
                finished();
            },
            [transaction, finished] {
                // A refusal of the receipt (already credited, or not valid) will not change;
                // any other failure is tried again later.
                if (ReceiptRefused())
                    DropReceipt(transaction);
                finished();
            },
            entry["body"]);
    }
}

// ---- Web: the page ends the purchase ----

void PurchaseManager::OnPageAnswer(const json& arguments)
{
    const json answer = arguments.is_array() && !arguments.empty() ? arguments[0] : arguments;
    const std::string outcome = answer.is_object() ? answer.value("outcome", std::string()) : std::string();
    if (outcome == "cancel") {
        purchaseCanceled();
        return;
    }
    if (outcome != "success" || !answer.contains("receipt")) {
        purchaseFailed(answer.is_object() ? answer.value("message", std::string()) : std::string());
        return;
    }
    const std::string productId = answer.value("productId", current_package_id);
    current_package_id = productId;
    const json& receipt = answer["receipt"];
    const json body = PackageBody(productId, receipt);
    KeepReceipt(receipt, body);
    const std::string transaction = receipt.is_object() ? receipt.value("transactionId", std::string()) : std::string();
    GameDates::getInstance()->buyPackage(
        [transaction](const json& reply) {
            DropReceipt(transaction);
            getInstance().packagePurchasedOnServer(reply);
        },
        [transaction] { getInstance().CreditFailed(transaction); }, body);
}

// ---- Items ----

bool PurchaseManager::enoughResources(double price, const std::string& currencyKind) const
{
    const auto& user = GameDates::getInstance()->user;
    if (!user)
        return false;
    if (currencyKind == "coins")
        return user->coins >= price;
    if (currencyKind == "currency")
        return user->currency >= price;
    return false;
}

void PurchaseManager::purchaseItem(const std::string& productId, double price, const std::string& currencyKind,
    std::function<void()> onComplete)
{
    // The web's balance is this tab's copy, which another tab of the player may have outdated:
    // the server, which charges its own, judges it there.
    const bool serverJudges = !ZestrelGame::IsMobile() && GameDates::getInstance()->server
        && (currencyKind == "currency" || currencyKind == "coins");
    if (!serverJudges && !enoughResources(price, currencyKind)) {
        ShowBuyCurrency();
        return;
    }
    const std::string money = currencyKind == "currency" ? MONEY_CURRENCY : MONEY_COINS;
    current_call_back = std::move(onComplete);
    current_product_id = productId;
    current_product_price = Text(price);
    Overlay(true, "NetworkActivity/purchasingItem");
    GameDates::getInstance()->buyItem(
        productId, [](const json& answer) { getInstance().successProductPurchase(answer); },
        [] {
            // Only a request that waits in the offline queue is as good as bought; the
            // server's refusal never is.
            const int status = HTTPDigestMobile::FailureStatus();
            if (status == BALANCE_TOO_SMALL) {
                getInstance().failProductPurchase(false, true);
                return;
            }
            getInstance().failProductPurchase(ZestrelGame::IsMobile() && !Refused(status) && status != 401);
        },
        money);
}

void PurchaseManager::successProductPurchase(const json& answer)
{
    KontagentPurchaseItem("1");
    if (auto callback = current_call_back)
        callback();
    // The server charged its own balance, which another tab or device of the player may have
    // changed since this one loaded: what it answers is what the player holds.
    if (answer.is_object())
        if (const auto properties = answer.find("properties"); properties != answer.end())
            GameDates::getInstance()->takeServerBalances(*properties);
    Overlay(false);
}

void PurchaseManager::failProductPurchase(bool queued, bool balanceTooSmall)
{
    KontagentPurchaseItem("0");
    Overlay(false);
    if (queued) {
        if (auto callback = current_call_back)
            callback();
        return;
    }
    if (balanceTooSmall) {
        // The player holds less than this tab thought: the shop, and what he does hold.
        GameDates::getInstance()->refreshBalances();
        ShowBuyCurrency();
        return;
    }
    ShowPopup(PopupId::PURCHASE_FAILED_POPUP);
}

void PurchaseManager::ShowBuyCurrency()
{
    if (const auto popups = ZestrelGame::PopupsManagerInstance())
        popups->ShowPopup(PopupId::BUY_CURRENCY_POPUP, PopupArgs{{"value", 0}});
}

void PurchaseManager::KontagentPurchaseItem(const std::string& result)
{
    if (const auto analytics = ZestrelGame::KontagentInstance())
        analytics->customEvent("BarSpending", current_product_id, MenuParameters::purchase_item_location, result,
            OpenLevel(), current_product_price, {{"isPayer", IsPayer()}});
}
