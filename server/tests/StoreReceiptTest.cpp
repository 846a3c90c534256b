// The store sandbox and the game server together: receipts signed by the one, credited
// once by the other; items charged to the balance they name.
#include "Digest.h"
#include "ServerProcess.h"
#include "StoreReceipts.h"
#include "StoreSandboxProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <unistd.h>

using nlohmann::json;
using servertest::DigestClient;
using servertest::ServerProcess;
using servertest::StoreSandboxProcess;

namespace {

class StoreReceiptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        const std::string folder = std::string(ZESTREL_SERVER_TEST_DIR) + "/receipts-" + name + "-sqlite";
        server = std::make_unique<ServerProcess>("receipts-" + name, "sqlite",
            std::vector<std::string>{"--store-receipt-key", folder + "/store-receipt.key"});
        StoreSandboxProcess::WriteReceiptKey(server->Folder());
        server->Start();
        store = std::make_unique<StoreSandboxProcess>("receipts-" + name, *server);
        store->Start();
        player = std::make_unique<DigestClient>(DigestClient::Guest(*server, "-4242"));
    }

    std::string U(const std::string& rest) { return "/v0.3/user/" + player->User() + "/" + rest; }
    json User() { return player->Send("GET", U("?format=json")).body["properties"]; }
    json Buy(const std::string& store, const std::string& product)
    {
        return this->store->Post("/v1/purchase", {{"store", store}, {"productId", product}, {"owner", player->User()}});
    }
    int Credit(const std::string& product, const json& receipt, json* answer = nullptr)
    {
        const auto reply = player->Send("POST", U("products?format=json"),
            {{"productId", product}, {"platform", "android"}, {"ownerId", ""}, {"currency", "usd"}, {"receipt", receipt}});
        if (answer)
            *answer = reply.body;
        return reply.status;
    }

    std::unique_ptr<ServerProcess> server;
    std::unique_ptr<StoreSandboxProcess> store;
    std::unique_ptr<DigestClient> player;
};

TEST_F(StoreReceiptTest, ASignedReceiptIsCreditedOnceAndEveryAlteredOrForeignOneIsRefused)
{
    const json bought = Buy("appstore", "com.zestrel.game.gold_pack_55");
    ASSERT_EQ(bought["outcome"], "success") << bought.dump();
    const json receipt = bought["receipt"];
    EXPECT_EQ(receipt["productId"], "gold_pack_55");
    EXPECT_EQ(receipt["owner"], player->User());
    EXPECT_EQ(receipt["signature"].get<std::string>().size(), 64u);

    const double before = User()["ingameMoney"];
    EXPECT_EQ(Credit("gold_pack_55", receipt), 200);
    EXPECT_EQ(User()["ingameMoney"], before + 55);
    EXPECT_EQ(User()["paidUser"], 1);

    json otherProduct = receipt;
    otherProduct["productId"] = "gold_pack_650";
    json otherTime = receipt;
    otherTime["time"] = receipt["time"].get<long long>() + 1;
    json unsigned_ = receipt;
    unsigned_.erase("signature");
    const json fresh = Buy("amazon", "gold_pack_10")["receipt"];
    const struct {
        const char* what;
        std::string product;
        json receipt;
        int status;
    } refusals[] = {
        {"the same receipt again", "gold_pack_55", receipt, 409},
        {"a receipt whose product was changed", "gold_pack_650", otherProduct, 403},
        {"a receipt whose time was changed", "gold_pack_55", otherTime, 403},
        {"a receipt without signature", "gold_pack_55", unsigned_, 403},
        {"no receipt", "gold_pack_55", nullptr, 403},
        {"a good receipt named for another package", "gold_pack_650", fresh, 403},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        json answer;
        EXPECT_EQ(Credit(refusal.product, refusal.receipt, &answer), refusal.status);
        // A refusal of the receipt itself says so, beside the status and the error older
        // clients read, so that a client forgets the receipt for this and nothing else.
        EXPECT_TRUE(answer["error"].is_string()) << answer.dump();
        EXPECT_EQ(answer.value("receiptRefused", false), true) << answer.dump();
    }
    // A refusal that is not about the receipt does not say so.
    json unknown;
    EXPECT_EQ(Credit("gold_pack_7", receipt, &unknown), 404);
    EXPECT_FALSE(unknown.contains("receiptRefused")) << unknown.dump();
    EXPECT_EQ(User()["ingameMoney"], before + 55);

    // A receipt that names nobody, however well signed, is nobody's to spend; and the store
    // sells to no one unnamed.
    json ownerless = fresh;
    ownerless["owner"] = "";
    ownerless["signature"] = gameserver::ReceiptSignature(
        gameserver::ReadReceiptKey(StoreSandboxProcess::WriteReceiptKey(server->Folder())), ownerless);
    EXPECT_EQ(Credit("gold_pack_10", ownerless), 403);
    int status = 0;
    store->Post("/v1/purchase", {{"store", "web"}, {"productId", "gold_pack_10"}, {"owner", ""}}, &status);
    EXPECT_EQ(status, 400);

    // Another player cannot spend a receipt paid for by this one.
    DigestClient other = DigestClient::Guest(*server, "-4343");
    EXPECT_EQ(other.Send("POST", "/v0.3/user/-4343/products?format=json",
                       {{"productId", "gold_pack_10"}, {"currency", "usd"}, {"receipt", fresh}})
                  .status,
        403);
    EXPECT_EQ(Credit("gold_pack_10", fresh), 200);
    EXPECT_EQ(User()["ingameMoney"], before + 65);
}

TEST_F(StoreReceiptTest, TheChosenOutcomeAnswersThePurchaseAndOnlyASuccessIsSigned)
{
    store->ChooseOutcome("cancel");
    EXPECT_EQ(Buy("appstore", "gold_pack_10"), json({{"outcome", "cancel"}, {"message", ""}}));
    store->ChooseOutcome("failure");
    EXPECT_EQ(Buy("appstore", "gold_pack_10")["outcome"], "failure");
    // One-shot choices are used up: the default answers again.
    EXPECT_EQ(Buy("appstore", "gold_pack_10")["outcome"], "success");
    store->ChooseOutcome("failure", true);
    EXPECT_EQ(Buy("appstore", "gold_pack_10")["outcome"], "failure");
    EXPECT_EQ(Buy("appstore", "gold_pack_10")["outcome"], "failure");
    // The store sells packages only, under their store ids.
    EXPECT_EQ(Buy("appstore", "rake")["outcome"], "invalid");
    EXPECT_EQ(store->Post("/v1/products", {{"productIds", {"com.zestrel.game.gold_pack_10", "rake", "gold_pack_650"}}}),
        json({{"valid", {"com.zestrel.game.gold_pack_10", "gold_pack_650"}}, {"invalid", {"rake"}}}));
    int status = 0;
    store->Post("/v1/outcome", {{"outcome", "free"}}, &status, "Bearer " + store->OutcomeToken());
    EXPECT_EQ(status, 400);
    // Nobody else chooses how the next purchases end.
    for (const std::string& authorization : {std::string(), std::string("Bearer wrong-token-0123456789"),
             store->OutcomeToken()}) {
        store->Post("/v1/outcome", {{"outcome", "failure"}, {"always", true}}, &status, authorization);
        EXPECT_EQ(status, 401) << authorization;
    }
    store->ChooseOutcome("success", true);
    EXPECT_EQ(Buy("appstore", "gold_pack_10")["outcome"], "success");
}

TEST_F(StoreReceiptTest, AGooglePlayPurchaseStaysOwnedUntilConsumedAndItsReceiptComesWithTheConsumption)
{
    const std::string key = "device-key-0123456789abcdef";
    const json bought = this->store->Post("/v1/purchase",
        {{"store", "googleplay"}, {"productId", "gold_pack_115"}, {"owner", player->User()}, {"ownerKey", key}});
    ASSERT_EQ(bought["outcome"], "success");
    EXPECT_FALSE(bought.contains("receipt"));
    const json owner = {{"store", "googleplay"}, {"owner", player->User()}, {"ownerKey", key}};
    // A stranger who names the owner sees and spends nothing of his.
    const json keyless = {{"store", "googleplay"}, {"owner", player->User()}};
    const json stranger = {{"store", "googleplay"}, {"owner", player->User()}, {"ownerKey", "another-device-key-000"}};
    int status = 0;
    store->Post("/v1/inventory", keyless, &status);
    EXPECT_EQ(status, 401);
    EXPECT_EQ(store->Post("/v1/inventory", stranger)["purchases"], json::array());
    for (const json& who : {keyless, stranger}) {
        json consume = who;
        consume["productId"] = "gold_pack_115";
        store->Post("/v1/consume", consume, &status);
        EXPECT_TRUE(status == 401 || status == 404) << status;
    }
    const json owned = store->Post("/v1/inventory", owner)["purchases"];
    ASSERT_EQ(owned.size(), 1u);
    EXPECT_EQ(owned[0]["productId"], "gold_pack_115");
    json consume = owner;
    consume["productId"] = "gold_pack_115";
    const json consumed = store->Post("/v1/consume", consume);
    EXPECT_EQ(consumed["receipt"], owned[0]["receipt"]);
    EXPECT_TRUE(store->Post("/v1/inventory", owner)["purchases"].empty());
    store->Post("/v1/consume", consume, &status);
    EXPECT_EQ(status, 404);
    EXPECT_EQ(Credit("gold_pack_115", consumed["receipt"]), 200);
}

TEST_F(StoreReceiptTest, AStrangerWhoNamesAnOwnerFirstTakesNothingOfHis)
{
    const json stranger = {{"store", "googleplay"}, {"owner", player->User()}, {"ownerKey", "stranger-key-0123456789"}};
    EXPECT_EQ(store->Post("/v1/inventory", stranger)["purchases"], json::array());
    const json owner = {{"store", "googleplay"}, {"owner", player->User()}, {"ownerKey", "owner-device-key-0123456789"}};
    json purchase = owner;
    purchase["productId"] = "gold_pack_115";
    EXPECT_EQ(store->Post("/v1/purchase", purchase)["outcome"], "success");
    EXPECT_EQ(store->Post("/v1/inventory", owner)["purchases"].size(), 1u);
    EXPECT_EQ(store->Post("/v1/inventory", stranger)["purchases"], json::array());
}

TEST_F(StoreReceiptTest, PendingPurchasesOfEarlierRecordsStayWithTheDeviceTheyWereBoundTo)
{
    store->Stop();
    const std::string key = "device-key-0123456789abcdef";
    for (const std::string& sql : {
             std::string("DROP TABLE sandbox_purchases"),
             std::string("CREATE TABLE sandbox_purchases (transaction_id TEXT PRIMARY KEY, store TEXT NOT NULL, owner TEXT"
                         " NOT NULL, product_id TEXT NOT NULL, receipt TEXT NOT NULL, consumed BIGINT NOT NULL)"),
             std::string("CREATE TABLE sandbox_owners (owner TEXT PRIMARY KEY, key_digest TEXT NOT NULL)"),
             "INSERT INTO sandbox_owners VALUES ('" + player->User() + "', '" + gameserver::Md5Hex("sandbox-owner:" + key) + "')",
             "INSERT INTO sandbox_purchases VALUES ('t1', 'googleplay', '" + player->User() + "', 'gold_pack_115', '{}', 0)"})
        store->Query(sql);
    store->Start();
    const json owner = {{"store", "googleplay"}, {"owner", player->User()}, {"ownerKey", key}};
    EXPECT_EQ(store->Post("/v1/inventory", owner)["purchases"].size(), 1u);
    json stranger = owner;
    stranger["ownerKey"] = "another-device-key-000";
    EXPECT_EQ(store->Post("/v1/inventory", stranger)["purchases"], json::array());
}

TEST_F(StoreReceiptTest, OneAddressMakesRecordsOnlyAtABoundedPace)
{
    const auto rows = [this] {
        long long total = 0;
        for (const auto& table : store->Query("SELECT name FROM sqlite_master WHERE type = 'table'"))
            total += std::stoll(store->Query("SELECT COUNT(*) FROM " + table.at(0)).at(0).at(0));
        return total;
    };
    // Looking at the pending purchases of owners nobody has heard of leaves nothing behind.
    for (int i = 0; i < 50; ++i)
        store->Post("/v1/inventory", {{"store", "googleplay"}, {"owner", "-9" + std::to_string(i)}, {"ownerKey", "key-of-a-stranger-" + std::to_string(i)}});
    EXPECT_EQ(rows(), 0);
    int bought = 0, refused = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < 100; ++i) {
        int status = 0;
        const json answer = store->Post("/v1/purchase", {{"store", "appstore"}, {"productId", "gold_pack_10"},
            {"owner", "-9" + std::to_string(i)}}, &status);
        bought += status == 200 && answer["outcome"] == "success";
        refused += status == 429;
    }
    EXPECT_EQ(bought + refused, 100);
    // A burst of 60, then one a second.
    EXPECT_LE(bought, 61 + static_cast<int>(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()));
    EXPECT_EQ(rows(), bought);
    int status = 0;
    store->Post("/v1/purchase", {{"store", "appstore"}, {"productId", "gold_pack_10"}, {"owner", "-91"}}, &status, {},
        "127.0.0.2");
    EXPECT_EQ(status, 200) << "another address still buys";
}

TEST_F(StoreReceiptTest, AnItemIsChargedToItsBalanceAndRefusedWhenTheBalanceIsShort)
{
    ASSERT_EQ(player->Send("PUT", U("?format=json"), {{"ingameMoney", 50}, {"lives", 2}}).status, 200);
    const auto buy = [this](const std::string& product) {
        return player
            ->Send("POST", U("products?format=json"),
                {{"productId", product}, {"ownerId", player->User()}, {"platform", "flash"}, {"currency", "crystals"}})
            .status;
    };
    const struct {
        const char* product;
        int status;
        double goldAfter;
        int livesAfter;
    } purchases[] = {
        {"full_set_of_lives", 200, 5, 5}, // 45 of 50; lives up to the full set
        {"buy_moves", 402, 5, 5},         // 10 of 5: refused, nothing changes
        {"butterflyNet", 402, 5, 5},
    };
    for (const auto& purchase : purchases) {
        SCOPED_TRACE(purchase.product);
        EXPECT_EQ(buy(purchase.product), purchase.status);
        EXPECT_EQ(User()["ingameMoney"], purchase.goldAfter);
        EXPECT_EQ(User()["lives"], purchase.livesAfter);
    }
    ASSERT_EQ(player->Send("PUT", U("?format=json"), {{"ingameMoney", 10}, {"lives", 7}}).status, 200);
    EXPECT_EQ(buy("butterflyNet"), 200);
    EXPECT_EQ(User()["ingameMoney"], 0);
    EXPECT_EQ(player->Send("GET", U("products?format=json")).body["properties"][0]["properties"]["properties"]["value"], 3);
    // A player holding more lives than a full set keeps them.
    ASSERT_EQ(player->Send("PUT", U("?format=json"), {{"ingameMoney", 45}}).status, 200);
    EXPECT_EQ(buy("full_set_of_lives"), 200);
    EXPECT_EQ(User()["lives"], 7);
}

} // namespace

namespace {

TEST_F(StoreReceiptTest, ACreditStopsAtTheLargestBalanceTheGameHolds)
{
    ASSERT_EQ(player->Send("PUT", U("?format=json"), {{"ingameMoney", 2147483000}}).status, 200);
    const json receipt = Buy("appstore", "gold_pack_650")["receipt"];
    EXPECT_EQ(Credit("gold_pack_650", receipt), 200);
    const json user = User();
    EXPECT_EQ(user["ingameMoney"], 2147483647);
    // What the player now holds can be saved back.
    EXPECT_EQ(player->Send("PUT", U("?format=json"), {{"ingameMoney", user["ingameMoney"]}}).status, 200);
}

// Many buys at once from one balance that pays for exactly one: one is charged, the rest
// are refused, and the balance never goes below 0.
class ConcurrentPurchaseTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ConcurrentPurchaseTest, OneBalancePaysForOnePurchase)
{
    if (ServerProcess::StorageFor(GetParam(), "").empty())
        GTEST_SKIP() << "no PostgreSQL here: set ZESTREL_TEST_POSTGRES (scripts/test does)";
    ServerProcess server("ConcurrentPurchase", GetParam());
    server.Start();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const std::string id = "-77" + std::to_string(getpid()) + std::to_string(round);
        DigestClient player = DigestClient::Guest(server, id);
        const std::string own = "/v0.3/user/" + id + "/";
        ASSERT_EQ(player.Send("PUT", own + "?format=json", {{"ingameMoney", 45}, {"lives", 1}}).status, 200);
        std::vector<int> statuses(20);
        std::vector<std::thread> buyers;
        for (std::size_t i = 0; i < statuses.size(); ++i)
            buyers.emplace_back([&, i] {
                DigestClient device(server, id, player.Secret());
                statuses[i] = device
                                  .Send("POST", own + "products?format=json",
                                      {{"productId", "full_set_of_lives"}, {"currency", "crystals"}})
                                  .status;
            });
        for (auto& buyer : buyers)
            buyer.join();
        EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 200), 1);
        EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 402), 19);
        EXPECT_EQ(player.Send("GET", own + "?format=json").body["properties"]["ingameMoney"], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Storage, ConcurrentPurchaseTest, ::testing::Values("sqlite", "postgres"),
    [](const auto& info) { return info.param; });

} // namespace
