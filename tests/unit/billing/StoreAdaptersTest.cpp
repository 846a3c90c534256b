// The store adapters over scripted store clients: which calls they make and which of the
// three outcomes they report.
#include "Controllers/PlatformUtility.h"
#include "Model/GameDates.h"
#include "ZestrelGame.h"
#include "billing/InAppBilling.h"
#include "billing/MobilePurchase.h"
#include "billing/PurchaseManager.h"
#include "billing/SandboxStore.h"
#include "billing/StoreClients.h"

#include <gtest/gtest.h>

#include <deque>

using nlohmann::json;

namespace {

// Each scripted client records the calls and answers with the events queued for each.
struct Script {
    std::vector<std::string> calls;
    // Keyed by the first word of a call, such as "purchase" for "purchase gold_pack_10". Each
    // queue is used from the front, one event per call.
    std::map<std::string, std::deque<StoreEvent>> answers;
};

StoreEvent Ev(const std::string& type, const std::string& product = "", json data = json::object(),
    const std::string& errorId = "")
{
    StoreEvent event;
    event.type = type;
    event.productId = product;
    event.data = std::move(data);
    event.errorId = errorId;
    return event;
}

// Records the call, then dispatches its next queued event before returning, so a whole purchase
// runs inside one purchaseItem call. With nothing queued the call stays unanswered.
template <class Base>
void Answer(Base& client, Script& script, const std::string& call)
{
    script.calls.push_back(call);
    // A call without an argument has no space; find then gives npos and substr keeps the whole
    // word as the key.
    auto& queue = script.answers[call.substr(0, call.find(' '))];
    if (queue.empty())
        return;
    // The event is copied and removed before it is dispatched, because its handler may make
    // further calls that come back here and change the same queue.
    const StoreEvent event = queue.front();
    queue.pop_front();
    client.dispatch(event);
}

// The service counts as running from the first startService on, so later purchases through the
// same client can skip that step.
struct FakeGooglePlay : GooglePlayClient {
    explicit FakeGooglePlay(Script& s) : script(s) {}
    bool isSupported() const override { return true; }
    std::string version() const override { return "fake"; }
    bool isServiceRunning() const override { return running; }
    // The flag is set before the answer, so the handler of the ready event already finds the
    // service running.
    void startService(const std::string& key) override { running = true; Answer(*this, script, "startService " + key); }
    void loadInventory() override { Answer(*this, script, "loadInventory"); }
    void purchase(const std::string& id) override { Answer(*this, script, "purchase " + id); }
    void consume(const std::string& id) override { Answer(*this, script, "consume " + id); }
    Script& script;
    bool running = false;
};

// payments can be switched off during a test to play a device that does not allow purchases.
struct FakeAppStore : AppStoreClient {
    explicit FakeAppStore(Script& s) : script(s) {}
    bool isSupported() const override { return true; }
    std::string version() const override { return "fake"; }
    bool canMakePayments() const override { return payments; }
    void loadProductDetails(const std::vector<std::string>& ids) override { Answer(*this, script, "details " + json(ids).dump()); }
    void purchase(const std::string& id) override { Answer(*this, script, "purchase " + id); }
    Script& script;
    bool payments = true;
};

// Which of the three callbacks ran and what it was given. An empty kind means that none has run.
struct Outcome {
    std::string kind;
    json value;
};

class StoreAdaptersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZestrelGame::SetIsMobile(true);
        // setProducts keeps an adapter that is already there, so one left from an earlier test
        // would be used in place of this test's own.
        InAppBilling::Reset();
        GameDates::getInstance()->packages = {{"gold_pack_10", "", "", "USD", "0.99", 10, std::nullopt},
            {"gold_pack_55", "", "", "USD", "4.99", 55, std::string("10")}};
        // Each factory also stores the client it makes, so a test can change it, or see from a
        // null pointer that none was asked for.
        StoreClients::GooglePlayFactory() = [this] { return googlePlay = std::make_shared<FakeGooglePlay>(script); };
        StoreClients::AppStoreFactory() = [this] { return appStore = std::make_shared<FakeAppStore>(script); };
    }
    void TearDown() override
    {
        InAppBilling::Reset();
        // The factories set above capture the fixture and must be replaced before it is destroyed.
        StoreClients::GooglePlayFactory() = [] { return SandboxStore::GooglePlay(); };
        StoreClients::AppStoreFactory() = [] { return SandboxStore::AppStore(); };
        PlatformUtility::SetOSString("");
    }
    // The callbacks write to a local variable, so they must run before purchaseItem returns. The
    // scripted clients ensure that by answering inside the call.
    Outcome Buy(MobilePurchase& billing, const std::string& id)
    {
        Outcome outcome;
        billing.purchaseItem(
            id, [&outcome](const json& v) { outcome = {"success", v}; }, [&outcome](const json& v) { outcome = {"fail", v}; },
            [&outcome] { outcome = {"cancel", nullptr}; });
        return outcome;
    }
    Script script;
    std::shared_ptr<FakeGooglePlay> googlePlay;
    std::shared_ptr<FakeAppStore> appStore;
};

TEST_F(StoreAdaptersTest, GooglePlayCountsAPurchaseDoneOnlyOnceConsumedAndConsumesAnOldOneFirst)
{
    PlatformUtility::SetOSString("Android");
    MobilePurchase billing;
    EXPECT_FALSE(googlePlay) << "no store client before the first purchase";
    billing.setProducts();
    const json receipt = {{"transactionId", "t1"}};
    const json owned = {{"purchases", json::array({{{"productId", "gold_pack_10"}, {"receipt", receipt}}})}};
    script.answers["startService"] = {Ev(GooglePlayClient::SERVICE_READY)};
    // Two inventories for one purchase: the first is empty and leads to the purchase, the second
    // holds the bought item with its receipt and leads to consuming it.
    script.answers["loadInventory"] = {Ev(GooglePlayClient::INVENTORY_LOADED), Ev(GooglePlayClient::INVENTORY_LOADED, "", owned)};
    script.answers["purchase"] = {Ev(GooglePlayClient::PURCHASE_SUCCEEDED, "gold_pack_10")};
    script.answers["consume"] = {Ev(GooglePlayClient::CONSUME_SUCCEEDED, "gold_pack_10", {{"receipt", receipt}})};
    const Outcome bought = Buy(billing, "gold_pack_10");
    EXPECT_EQ(script.calls, (std::vector<std::string>{"startService ", "loadInventory", "purchase gold_pack_10",
                                "loadInventory", "consume gold_pack_10"}));
    EXPECT_EQ(bought.kind, "success");
    // Success carries the product id and the receipt, and comes after the consume step, not after
    // the purchase event.
    EXPECT_EQ(bought.value, json({{"productId", "gold_pack_10"}, {"receipt", receipt}}));

    // An earlier purchase left unconsumed is consumed and reported without a new dialog.
    script.calls.clear();
    // The service is still running, so the calls begin with the inventory. It already lists the
    // product, and the adapter goes straight to consuming it.
    script.answers["loadInventory"] = {Ev(GooglePlayClient::INVENTORY_LOADED, "", owned)};
    script.answers["consume"] = {Ev(GooglePlayClient::CONSUME_SUCCEEDED, "gold_pack_10", {{"receipt", receipt}})};
    EXPECT_EQ(Buy(billing, "gold_pack_10").kind, "success");
    EXPECT_EQ(script.calls, (std::vector<std::string>{"loadInventory", "consume gold_pack_10"}));

    // The player's cancel is a cancel; any other error a failure with its text.
    const struct {
        std::string errorId;
        std::string kind;
    } errors[] = {{GooglePlayClient::USER_CANCELLED, "cancel"}, {"itemUnavailable", "fail"}};
    for (const auto& error : errors) {
        SCOPED_TRACE(error.errorId);
        // An inventory without the product is needed for the adapter to get as far as the purchase
        // that fails.
        script.answers["loadInventory"] = {Ev(GooglePlayClient::INVENTORY_LOADED)};
        script.answers["purchase"] = {Ev(GooglePlayClient::PURCHASE_FAILED, "gold_pack_55", json::object(), error.errorId)};
        const Outcome outcome = Buy(billing, "gold_pack_55");
        EXPECT_EQ(outcome.kind, error.kind);
        if (error.kind == "fail") {
            EXPECT_NE(outcome.value.get<std::string>().find("itemUnavailable"), std::string::npos);
        }
    }
}

TEST_F(StoreAdaptersTest, AKindleBuysThroughTheAmazonStoreThoughItPassesTheAndroidTestToo)
{
    // The system string alone passes for Android; only the device properties tell a Kindle apart,
    // so they have to be looked at first.
    PlatformUtility::SetOSString("Linux 5.10 Android");
    PlatformUtility::SetDeviceReader([] { return std::optional<PlatformUtility::DeviceProperties>({"Amazon", "Amazon"}); });
    ASSERT_TRUE(PlatformUtility::isAndroid());
    bool amazon = false;
    StoreClients::AmazonFactory() = [&amazon] {
        amazon = true;
        return SandboxStore::Amazon();
    };
    MobilePurchase billing;
    billing.setProducts();
    // The outcome does not matter here, only which store's factory was asked for a client.
    Buy(billing, "gold_pack_10");
    EXPECT_TRUE(amazon) << "the Amazon store sells to a Kindle";
    EXPECT_FALSE(googlePlay);
    // TearDown does not restore the Amazon factory or the device reader, so both are put back
    // here. The factory above also refers to a local variable of this test.
    StoreClients::AmazonFactory() = [] { return SandboxStore::Amazon(); };
    PlatformUtility::SetDeviceReader(nullptr);
}

// A bought package credits its amount as gold or as coins by its id; an id that reads as
// both is gold.
TEST_F(StoreAdaptersTest, APackageIsCreditedAsGoldOrCoinsByItsIdGoldFirst)
{
    auto& model = *GameDates::getInstance();
    // The user belongs to the shared model and is put back at the end. Each case gets a new one,
    // so credits do not add up across cases.
    const auto saved = model.user;
    const struct {
        const char* id;
        double gold, coins;
    } packages[] = {{"gold_pack_coins_pack_7", 7, 0}, {"coins_pack_5", 0, 5}, {"currency_pack_3", 3, 0}};
    for (const auto& p : packages) {
        SCOPED_TRACE(p.id);
        model.user = std::make_shared<User>();
        // One of the two amounts is 0 in each case, so their sum is the package's amount. The
        // payment names only the product id, and the amount comes from this entry.
        model.packages.push_back({p.id, "", "", "USD", "0.99", p.gold + p.coins, std::nullopt});
        PurchaseManager::getInstance().processPayment({{"productId", p.id}});
        EXPECT_EQ(model.user->currency, p.gold);
        EXPECT_EQ(model.user->coins, p.coins);
    }
    model.user = saved;
}

TEST_F(StoreAdaptersTest, TheAppStoreBuysOnlyAProductItOffersUnderTheBundlePrefixAndLeavesNoSubscriptionBehind)
{
    PlatformUtility::SetOSString("iOS");
    MobilePurchase billing;
    EXPECT_EQ(billing.getRealProdID("gold_pack_10"), MobilePurchase::BundleIdentifier() + ".gold_pack_10");
    billing.setProducts();
    const std::string id = MobilePurchase::BundleIdentifier() + ".gold_pack_10";
    // The store must list the prefixed id as valid before the adapter starts the purchase.
    script.answers["details"] = {Ev(AppStoreClient::PRODUCT_DETAILS_LOADED, "", {{"validProducts", {id}}})};
    script.answers["purchase"] = {Ev(AppStoreClient::PURCHASE_SUCCEEDED, id, {{"receipt", {{"transactionId", "t"}}}})};
    EXPECT_EQ(Buy(billing, "gold_pack_10").kind, "success");
    // The details are requested for both packages at once, under their prefixed ids, not just for
    // the one being bought.
    EXPECT_EQ(script.calls.front(),
        "details " + json({MobilePurchase::BundleIdentifier() + ".gold_pack_10", MobilePurchase::BundleIdentifier() + ".gold_pack_55"}).dump());

    // With no valid products the attempt fails before any purchase call.
    script.answers["details"] = {Ev(AppStoreClient::PRODUCT_DETAILS_LOADED, "", {{"validProducts", json::array()}})};
    const Outcome missing = Buy(billing, "gold_pack_55");
    EXPECT_EQ(missing.kind, "fail");
    EXPECT_EQ(missing.value, MobilePurchase::BundleIdentifier() + ".gold_pack_55: product not found");
    // A listener left behind would let a later purchase event reach the callbacks of this finished
    // attempt.
    EXPECT_FALSE(appStore->hasEventListener(AppStoreClient::PURCHASE_SUCCEEDED));

    script.answers["details"] = {Ev(AppStoreClient::PRODUCT_DETAILS_LOADED, "", {{"validProducts", {id}}})};
    script.answers["purchase"] = {Ev(AppStoreClient::PURCHASE_CANCELLED, id)};
    EXPECT_EQ(Buy(billing, "gold_pack_10").kind, "cancel");

    // No events are queued any more, so this failure has to come from the adapter itself, without
    // an answer from the store.
    appStore->payments = false;
    EXPECT_EQ(Buy(billing, "gold_pack_10").value, "unavailable service");
    // A second set-up keeps the first adapter.
    const auto first = InAppBilling::inAppBilling();
    billing.setProducts();
    EXPECT_EQ(InAppBilling::inAppBilling(), first);
}

TEST_F(StoreAdaptersTest, WithoutAnAdapterOrASupportedClientEveryPurchaseFails)
{
    Outcome outcome;
    // SetUp has cleared the adapter. The success and cancel callbacks are null, so only the
    // failure callback may be called.
    InAppBilling::purchase("gold_pack_10", nullptr, [&outcome](const json& v) { outcome = {"fail", v}; }, nullptr);
    EXPECT_EQ(outcome.value, "unavailable service");
    // Now there is an adapter but its factory yields no client. That failure has a text of its
    // own, which tells it apart from the missing adapter; the spelling below is the one the code
    // reports.
    StoreClients::GooglePlayFactory() = [] { return std::shared_ptr<GooglePlayClient>(); };
    PlatformUtility::SetOSString("Android");
    MobilePurchase billing;
    billing.setProducts();
    EXPECT_EQ(Buy(billing, "gold_pack_10").value, "unsuported");
}

} // namespace
