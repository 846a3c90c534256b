// Purchases end to end: the player model, the purchase manager and the store adapters
// against the real game server and the real store sandbox on 127.0.0.1.
#include "Common/GameOptions/DeviceData.h"
#include "Common/GameOptions/StartParams.h"
#include "Controllers/PlatformUtility.h"
#include "Model/GameDates.h"
#include "Server/HTTPDigestMobile.h"
#include "Server/NetStatusMonitor.h"
#include "Server/OfflineSync.h"
#include "Server/Server.h"
#include "Server/UserSecrets.h"
#include "ZestrelGame.h"
#include "billing/InAppBilling.h"
#include "billing/MobilePurchase.h"
#include "billing/PurchaseManager.h"
#include "billing/SandboxStore.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/StorageDirectories.h"
#include "support/PollUntil.h"
#include "support/TestHttpServer.h"

#include "ServerProcess.h"
#include "StoreSandboxProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

using nlohmann::json;
using testsupport::pollFor;
using testsupport::pollUntil;

namespace {

// A true result means the shared HTTP client has no request waiting. The purchase helpers use it
// to end a wait when a completion will never come. A stretch with nothing pending in the middle of
// a purchase would therefore end the wait early.
bool Idle() { return engine::HttpClient::shared()->pendingCount() == 0; }

// Runs each test once per store name it is instantiated with. The parameter picks the platform
// string and goes into the folder and process names, so the runs keep their files apart.
class PurchaseFlowTest : public ::testing::TestWithParam<std::string> {
protected:
    // The model, the start parameters and several records are process-wide, so whatever an earlier
    // test left is cleared first. Then come the two processes, their addresses, and last the
    // model's load, which needs all of them.
    void SetUp() override
    {
        // For a parameterised test the name ends in a slash and an index. With the parameter
        // "ios", "SomeTest/1" becomes "SomeTest-ios", which is usable as a folder name. Without a
        // slash, find gives npos and substr keeps the whole name.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        name = name.substr(0, name.find('/')) + "-" + GetParam();
        folder = std::string(ZESTREL_TEST_OUTPUT_DIR) + "/purchase-flow/" + name;
        // Receipts or balances stored by an earlier run would be taken for this run's. A folder
        // that does not exist is not an error here.
        std::filesystem::remove_all(folder);
        engine::StorageDirectories::setApplicationStorageDirectory(folder);
        ZestrelGame::SetIsMobile(true);
        PlatformUtility::SetOSString(GetParam() == "ios" ? "iOS" : "Android");
        StartParams::Init({});
        ZestrelGame::Slots().netStatusMonitor.reset();
        ZestrelGame::Slots().mobileBilling = std::make_shared<MobilePurchase>();
        InAppBilling::Reset();
        // A digest challenge belongs to the server that issued it, and the nonce count belongs to
        // that challenge. Each test starts its own server, so both are reset together.
        HTTPDigestMobile::StoredChallenge().clear();
        HTTPDigestMobile::NonceCount() = 0;
        Server::user_data_retrieved_once() = false;
        auto& model = *GameDates::getInstance();
        // The model is a singleton, so the previous test's player goes before init loads the one
        // for this server.
        model.user.reset();
        model.bought_boosters.clear();
        model.process_done = 0;
        model.fb_me.clear();
        model.device_registered = true;

        // The folder is spelled out by hand because the key's path is a constructor argument,
        // needed before there is a process object to ask for Folder(). The two must name the same
        // place.
        const std::string serverFolder = std::string(ZESTREL_SERVER_TEST_DIR) + "/purchase-" + name + "-sqlite";
        server = std::make_unique<servertest::ServerProcess>("purchase-" + name, "sqlite",
            std::vector<std::string>{"--store-receipt-key", serverFolder + "/store-receipt.key"});
        // The key is written between construction and Start, so it is in place before the server
        // runs with that argument.
        servertest::StoreSandboxProcess::WriteReceiptKey(server->Folder());
        server->Start();
        store = std::make_unique<servertest::StoreSandboxProcess>("purchase-" + name, *server);
        store->Start();
        // The addresses are read after both processes have started, and set before the model makes
        // its first request.
        StartParams::RestUrl(server->Url());
        SandboxStore::SetUrl(store->Url());
        engine::HttpClient::shared()->setCertificateAuthorities(server->CertificatePath());

        std::vector<double> ratios;
        model.CallbackOnProgress([&ratios](double ratio) { ratios.push_back(ratio); });
        model.init(true);
        // Loading counts as finished when the latest reported ratio is exactly 1.0. A timeout is
        // fatal: the test body is then skipped, since it would have no player to work with.
        ASSERT_TRUE(pollUntil([&ratios] { return !ratios.empty() && ratios.back() == 1.0; }, 15));
        // The callback refers to the local vector, so it must not outlive this function.
        model.CallbackOnProgress(nullptr);
        // The id is known only after the load. The device records and the server requests below
        // are addressed with it.
        id = model.user->user_id;
    }
    void TearDown() override
    {
        SandboxStore::SetUrl("");
        InAppBilling::Reset();
        ZestrelGame::Slots().mobileBilling.reset();
        PlatformUtility::SetOSString("");
        engine::StorageDirectories::setApplicationStorageDirectory({});
    }

    // Asks the server for the player with a login of its own, so the answer is what the server
    // holds and not what the model believes. The server has to be running.
    json Stored()
    {
        servertest::DigestClient client(*server, id, UserSecrets::Get(id));
        return client.Send("GET", "/v0.3/user/" + id + "/?format=json").body["properties"];
    }
    // Reads the player's record on the device, past the model. It shows whether a new balance was
    // also written to storage.
    double DeviceGold()
    {
        return DeviceData::getObject(DeviceData::USER_INFO_SHARED_OBJECT + id)["properties"]["ingameMoney"].get<double>();
    }
    // Buys a package as the gold shop does; whether its completion ran.
    bool BuyPackage(const std::string& product)
    {
        bool completed = false;
        PurchaseManager::getInstance().purchasePackage(product, [&completed] { completed = true; });
        // A refused purchase never sets the flag, so the wait also ends once no request is
        // pending. Reaching the 20 seconds is a test failure in itself.
        EXPECT_TRUE(pollUntil([&completed] { return completed || Idle(); }, 20));
        // The wait can end on an idle client just before the callback runs, or on the callback
        // while other work is still finishing. This short extra time comes before the flag and the
        // balances are read.
        pollFor(0.05);
        return completed;
    }
    // Buys an item as the shop popups do; whether its completion ran.
    bool BuyItem(const std::string& product, double price)
    {
        bool completed = false;
        PurchaseManager::getInstance().purchaseItem(product, price, "currency", [&completed] { completed = true; });
        // Here a timeout is not reported by itself; the caller sees it as an item that did not
        // complete.
        pollUntil([&completed] { return completed || Idle(); }, 15);
        pollFor(0.05);
        return completed;
    }
    // The balances on the server and on the device agree, and equal the model's.
    void ExpectBalancesAgree(double gold)
    {
        // Model, device record and server are checked one by one, so a failure shows which of them
        // fell behind. The exact comparison suits the whole-number amounts used here.
        EXPECT_EQ(GameDates::getInstance()->user->currency, gold);
        EXPECT_EQ(DeviceGold(), gold);
        EXPECT_EQ(Stored()["ingameMoney"].get<double>(), gold);
    }

    std::string folder;
    std::string id;
    // Members are destroyed in reverse order, so the store, which was built from the server, goes
    // before it.
    std::unique_ptr<servertest::ServerProcess> server;
    std::unique_ptr<servertest::StoreSandboxProcess> store;
};

TEST_P(PurchaseFlowTest, AGoldPackIsCreditedOnlyForAStoreSuccessAndTheBalancesAgree)
{
    auto& model = *GameDates::getInstance();
    const double start = model.user->currency;
    const auto began = std::chrono::steady_clock::now();
    EXPECT_TRUE(BuyPackage("gold_pack_55"));
    // The figure includes the fixed 0.05 seconds that BuyPackage waits at its end, so it is never
    // below about 50 ms.
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    RecordProperty("tap_to_credited_ms", std::to_string(static_cast<long long>(ms)));
    std::printf("[ timing ] %s: gold pack from tap to credited in %.0f ms\n", GetParam().c_str(), ms);
    ExpectBalancesAgree(start + 55);
    // A credited receipt must also leave the pending record, or it would be sent again later.
    EXPECT_TRUE(PurchaseManager::PendingReceipts().empty());

    const struct {
        const char* outcome;
    } refusals[] = {{"cancel"}, {"failure"}};
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.outcome);
        // The outcome is chosen before the purchase it applies to. The balance stays at start + 55
        // in both rounds; a wrongly credited pack would make it start + 65.
        store->ChooseOutcome(refusal.outcome);
        EXPECT_FALSE(BuyPackage("gold_pack_10"));
        ExpectBalancesAgree(start + 55);
        EXPECT_TRUE(PurchaseManager::PendingReceipts().empty());
    }
}

TEST_P(PurchaseFlowTest, AReceiptPaidWhileTheServerWasDownIsKeptAndCreditedOnceAfterTheRestart)
{
    auto& model = *GameDates::getInstance();
    const double start = model.user->currency;
    // Only the game server stops. The store keeps running, so the payment goes through and just
    // the crediting fails.
    server->Stop();
    EXPECT_FALSE(BuyPackage("gold_pack_115"));
    const json kept = PurchaseManager::PendingReceipts();
    // This check is fatal because the next line reads the first element.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]["receipt"]["productId"], "gold_pack_115");
    EXPECT_EQ(model.user->currency, start);

    // The client's address is not set again, so the restarted server has to answer where it did
    // before, with the player's data still there.
    server->Start();
    // As at the next start: the kept receipt goes to the server and the gold comes.
    PurchaseManager::getInstance().ResendPendingReceipts();
    ASSERT_TRUE(pollUntil([] { return PurchaseManager::PendingReceipts().empty(); }, 15));
    pollFor(0.05);
    ExpectBalancesAgree(start + 115);

    // The same receipt sent once more (a second device, a restored record) is refused as a
    // receipt, and forgotten.
    DeviceData::setObject(PurchaseManager::PENDING_RECEIPTS_OBJECT + id, kept);
    // The copy taken before the restart is back in the record. Crediting it twice would give start
    // + 230, so start + 115 proves the refusal.
    PurchaseManager::getInstance().ResendPendingReceipts();
    ASSERT_TRUE(pollUntil([] { return PurchaseManager::PendingReceipts().empty(); }, 15));
    pollFor(0.05);
    ExpectBalancesAgree(start + 115);
}

// A paid receipt is forgotten only when the game server refuses the receipt itself; any
// other answer (a login, a limit, a page's origin, an outage) leaves it for the next send, on
// the purchase's own send and on every send again.
TEST_P(PurchaseFlowTest, APaidReceiptIsDroppedOnlyWhenTheServerRefusesTheReceiptItself)
{
    auto& model = *GameDates::getInstance();
    const double start = model.user->currency;
    // The status alone does not decide: 403 stands on both sides of the table. Only rows whose
    // body has receiptRefused as the boolean true expect the receipt to go; the text "yes" keeps
    // it.
    const struct {
        const char* what;
        int status; // 0: the server is gone
        const char* body;
        bool kept;
    } answers[] = {
        {"login refused", 401, R"({"error":"authorisation required"})", true},
        {"a page of another origin", 403, R"({"error":"origin not allowed"})", true},
        {"a token that is not the player's", 403, R"({"error":"the access token does not belong to this user"})", true},
        {"too slow to send", 408, R"({"error":"request timeout"})", true},
        {"too many requests", 429, R"({"error":"too many requests from this address"})", true},
        {"a refusal that only looks like one", 403, R"({"error":"no verifiable store receipt","receiptRefused":"yes"})", true},
        {"server error", 500, R"({"error":"internal error"})", true},
        {"server busy", 503, "busy", true},
        {"server gone", 0, "", true},
        {"receipt not valid", 403, R"({"error":"no verifiable store receipt","receiptRefused":true})", false},
        {"receipt already used", 409, R"({"error":"receipt already used","receiptRefused":true})", false},
        {"another player's receipt", 403, R"({"error":"the receipt belongs to another player","receiptRefused":true})", false},
    };
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.what);
        // Each round starts with an empty record, so the sizes below count this round's receipt
        // only. Otherwise the second row would find two.
        DeviceData::deleteObject(PurchaseManager::PENDING_RECEIPTS_OBJECT + id);
        // Stands in for the game server and gives every request the same answer, while the real
        // store sandbox still takes the payment.
        testsupport::TestHttpServer fake([&answer](const testsupport::TestHttpServer::Request&) {
            testsupport::TestHttpServer::Response response;
            response.status = answer.status;
            response.headers = {{"Content-Type", "application/json"}};
            response.body = answer.body;
            return response;
        });
        if (answer.status == 0)
            fake.stop();
        StartParams::RestUrl(fake.url());
        model.server = std::make_shared<Server>(id, model.access_token);
        // The purchase's own send, then a send again as when the connection comes back.
        EXPECT_FALSE(BuyPackage("gold_pack_10"));
        EXPECT_EQ(PurchaseManager::PendingReceipts().size(), answer.kept ? 1u : 0u) << "after the purchase";
        // A kept receipt meets the same answer a second time and must survive that too. A dropped
        // one must not come back, so its count stays 0.
        PurchaseManager::getInstance().ResendPendingReceipts();
        pollUntil(Idle, 15);
        pollFor(0.05);
        EXPECT_EQ(PurchaseManager::PendingReceipts().size(), answer.kept ? 1u : 0u) << "after a send again";
        // No row credits anything, whether the receipt is kept or dropped.
        EXPECT_EQ(model.user->currency, start);
    }
    StartParams::RestUrl(server->Url());
}

INSTANTIATE_TEST_SUITE_P(Store, PurchaseFlowTest, ::testing::Values("android", "ios"));

// A suite of its own, so that the item tests share the set-up but can be instantiated with fewer
// stores.
class ItemPurchaseTest : public PurchaseFlowTest {};

TEST_P(ItemPurchaseTest, AnItemCompletesOnlyWhenTheServerTookItOrQueuedIt)
{
    auto& model = *GameDates::getInstance();
    model.user->currency = 50;
    model.saveMoney();
    // The first row is charged against the server's balance, so the test waits until the saved 50
    // has arrived there.
    ASSERT_TRUE(pollUntil([this] { return Stored()["ingameMoney"] == 50; }, 10));
    // The rows run in order and build on each other: 50 - 45 leaves 5, a price of 10 is then too
    // much, and a price of 30 is refused although the device claims 100.
    const struct {
        const char* what;
        const char* product;
        double price;
        double storedGold; // server-side, after the purchase
        bool completes;
    } purchases[] = {
        {"enough gold: the server charges it", "full_set_of_lives", 45, 5, true},
        {"too little gold: the shop opens, nothing is sent", "buy_moves", 10, 5, false},
        {"the device thinks it has enough, the server refuses", "rake", 30, 5, false},
    };
    for (const auto& purchase : purchases) {
        SCOPED_TRACE(purchase.what);
        // Only the model's number changes and nothing is saved, so the server still holds 5.
        if (std::string(purchase.product) == "rake")
            model.user->currency = 100; // stale on the device
        EXPECT_EQ(BuyItem(purchase.product, purchase.price), purchase.completes);
        EXPECT_EQ(Stored()["ingameMoney"].get<double>(), purchase.storedGold);
    }
    // A request that never reached the server waits in the queue: as good as bought.
    server->Stop();
    model.user->currency = 50;
    EXPECT_TRUE(BuyItem("butterflyNet", 10));
    const json queue = DeviceData::getObject(OfflineSync::RecordName(id));
    // The queue is searched as text, so the check does not depend on how its entries are laid out.
    EXPECT_NE(queue.dump().find("butterflyNet"), std::string::npos);

    // Too little gold with the server out of reach: the device's balance judges, and the
    // item is neither handed over nor queued for later.
    model.user->currency = 5;
    EXPECT_FALSE(BuyItem("buy_moves", 10)) << "a 10-gold item handed over for 5 gold";
    EXPECT_EQ(DeviceData::getObject(OfflineSync::RecordName(id)).dump().find("buy_moves"), std::string::npos)
        << "a 10-gold item queued for 5 gold";
    // The refused item must not be deducted either, which would leave -5.
    EXPECT_EQ(model.user->currency, 5);
}

// A web tab's balance is its own copy, which another tab of the player may have outdated
// either way: the server's balance judges the item.
TEST_P(ItemPurchaseTest, OnTheWebTheServersBalanceJudgesAnItemWhateverTheTabHolds)
{
    auto& model = *GameDates::getInstance();
    model.user->currency = 50;
    model.saveMoney();
    ASSERT_TRUE(pollUntil([this] { return Stored()["ingameMoney"] == 50; }, 10));
    // Switched only now, so the set-up and the saving of the 50 gold ran as on mobile.
    ZestrelGame::SetIsMobile(false);
    model.user->currency = 5;
    EXPECT_TRUE(BuyItem("buy_moves", 10)) << "the tab held too little, the server enough";
    EXPECT_EQ(Stored()["ingameMoney"].get<double>(), 40);
    // The tab's 5 is replaced by the server's result, 50 - 10 = 40, and not reduced to -5.
    EXPECT_EQ(model.user->currency, 40);

    model.user->currency = 100;
    EXPECT_FALSE(BuyItem("full_set_of_lives", 45)) << "the tab held enough, the server too little";
    EXPECT_EQ(Stored()["ingameMoney"].get<double>(), 40);
    // The corrected balance may arrive after BuyItem has returned, hence the wait. The price of 45
    // was more than the 40 on the server, so 40 is also what the tab must end with.
    EXPECT_TRUE(pollUntil([&model] { return model.user->currency == 40; }, 10)) << "the tab heard what it holds";
    // The flag is process-wide and would otherwise stay on web after this test.
    ZestrelGame::SetIsMobile(true);
}

INSTANTIATE_TEST_SUITE_P(Store, ItemPurchaseTest, ::testing::Values("android"));

} // namespace
