// Gold bought for real money as the store answers or does not, on a phone and in the desktop
// web window (which plays the page's part): the real store sandbox, a store of our own that
// breaks its answer off, and the real game server. Each row says what the screen shows and
// what the server holds; the purchase's wait passes by the clock, and only the frames looked
// at are drawn.
#include "StorePurchase.h"

#include "billing/PurchaseManager.h"
#include "billing/SandboxStore.h"
#include "engine/bridge/DesktopPageBridge.h"
#include "support/TestTlsServer.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

using namespace zestrel::test;

namespace {

enum class Shown { Nothing, Failed, NoAnswer };

const char* Name(Shown shown)
{
    return shown == Shown::Failed ? "\"Purchase failed\"" : shown == Shown::NoAnswer ? "\"No answer yet\"" : "nothing";
}

// What the screen tells once the wait is over: the failure, the word that no answer came, or
// nothing (the gold, or a declined payment).
Shown WhatIsTold()
{
    if (ZestrelGame::PopupsManagerInstance()->IsPopupVisible(PopupId::PURCHASE_FAILED_POPUP))
        return Shown::Failed;
    if (Told(PurchaseManager::NO_ANSWER_TEXTS))
        return Shown::NoAnswer;
    return Shown::Nothing;
}

// A store's state for one gold purchase and what it leads to.
struct GoldRow {
    const char* what;
    std::function<void()> before;
    bool answers; // before the wait's limit
    Shown shown;
    double credited;
    const char* shot;
};

class PurchaseOutcomeTest : public StorePurchaseTest, public ::testing::WithParamInterface<MapScreen> {
protected:
    void SetUp() override
    {
        StorePurchaseTest::SetUp();
        if (Web())
            engine::PageBridge::setInstance(std::make_shared<engine::DesktopPageBridge>());
    }
    void TearDown() override
    {
        if (silenced)
            ::kill(store->Pid(), SIGCONT);
        SandboxStore::SetUrl("");
        engine::PageBridge::setInstance(nullptr);
    }
    std::string Prefix() const override { return "purchase-outcome-"; }
    bool Web() const { return GetParam().variant == GameRun::Variant::Web; }
    std::string Shot(const char* name) const { return std::string(Web() ? "web_" : "mobile_") + name; }

    // The store takes the connection (the system does) and answers nothing until it goes on.
    void SilenceStore()
    {
        ASSERT_EQ(::kill(store->Pid(), SIGSTOP), 0);
        silenced = true;
    }
    void WakeStore()
    {
        ASSERT_EQ(::kill(store->Pid(), SIGCONT), 0);
        silenced = false;
    }

    // The player on the map, known to the server: on a phone through the start page's Play.
    ::testing::AssertionResult OnTheMap(GameRun& run)
    {
        if (!Web()) {
            if (!run.StepUntil([] { return ZestrelGame::MenuInstance() && ZestrelGame::MenuInstance()->GetMainPage()->main_visible(); }, 1800))
                return ::testing::AssertionFailure() << "no start page";
            SyntheticTouches touches(run.App().touchProcessor());
            TapPlayAsReturningPlayer(run, touches);
        }
        const auto loaded = [] {
            const auto& model = GameDates::getInstance();
            return model->user && model->server && !model->IsLoading() && TheMap() != nullptr && MapReady();
        };
        if (!run.StepUntil(loaded, 1800))
            return ::testing::AssertionFailure() << "the map never came with the player on it";
        return ::testing::AssertionSuccess();
    }

    // One gold purchase from the shop as the row's store answers: what the screen shows once
    // the wait is over, and what the server and the map hold (gold: before, then after).
    void BuyGold(GameRun& run, const GoldRow& row, double& gold)
    {
        SCOPED_TRACE(row.what);
        const auto& model = GameDates::getInstance();
        const std::string id = model->user->user_id;
        row.before();
        // A store that cannot be reached may end the wait in the frame it began.
        TapBuy(run, "gold_pack_10", row.shown == Shown::Failed);
        if (row.answers) {
            ASSERT_TRUE(run.StepUntil([] { return !PurchaseWaiting(); }, 1200)) << "the wait never ended";
        } else {
            PassGameTime(run, 30);
            EXPECT_TRUE(PurchaseWaiting()) << "the wait ended before the store had its time";
            EXPECT_EQ(WhatIsTold(), Shown::Nothing) << "told " << Name(WhatIsTold()) << " while the store may still answer";
            if (silenced) {
                run.Step(2);
                run.Shot(Shot("purchase_please_wait"));
            }
            PassGameTime(run, PAST_THE_WAIT_SECONDS - 30);
            EXPECT_FALSE(PurchaseWaiting()) << "the wait outlasted its limit";
        }
        run.StepUntil([&] { return WhatIsTold() == row.shown; }, 120);
        EXPECT_EQ(WhatIsTold(), row.shown) << "told " << Name(WhatIsTold()) << ", not " << Name(row.shown);
        gold += row.credited;
        EXPECT_EQ(ServerGold(id), gold) << "the server holds other gold";
        EXPECT_EQ(model->user->currency, gold) << "the map shows other gold";
        EXPECT_TRUE(PurchaseManager::PendingReceipts().empty());
        const auto popups = ZestrelGame::PopupsManagerInstance();
        if (row.credited > 0) {
            EXPECT_TRUE(run.StepUntil([&] { return !popups->IsPopupVisible(PopupId::BUY_CURRENCY_POPUP); }, 300))
                << "the shop stayed open";
        }
        if (row.shot) {
            run.Step(40);
            run.Shot(Shot(row.shot));
        }
        if (row.shown == Shown::NoAnswer)
            ExpectMessageLook(false);
        // A wait that was answered is over: nothing later says that no answer came.
        if (row.answers) {
            PassGameTime(run, PAST_THE_WAIT_SECONDS);
            EXPECT_FALSE(Told(PurchaseManager::NO_ANSWER_TEXTS)) << "an answered purchase was told as unanswered";
        }
    }

    bool silenced = false;
};

TEST_P(PurchaseOutcomeTest, GoldEndsAsTheStoreAnswers)
{
    ScopedEnv storeUrl("ZESTREL_STORE_URL", store->Url());
    GameRun run(GetParam().variant, "android", GetParam().width, GetParam().height);
    ASSERT_TRUE(OnTheMap(run));
    double gold = ServerGold(GameDates::getInstance()->user->user_id);
    const GoldRow rows[] = {
        {"answered: paid", [] {}, true, Shown::Nothing, 10, "purchase_credited"},
        {"refused: the player declined", [this] { store->ChooseOutcome("cancel"); }, true, Shown::Nothing, 0, nullptr},
        {"refused: the payment failed", [this] { store->ChooseOutcome("failure"); }, true, Shown::Failed, 0, nullptr},
        {"unreachable", [this] { store->Stop(); }, true, Shown::Failed, 0, "purchase_store_unreachable"},
        {"back after an outage", [this] { store->Start(); }, true, Shown::Nothing, 10, nullptr},
    };
    for (const auto& row : rows)
        BuyGold(run, row, gold);
}

// A store that may have taken the money and gives no answer is waited out, not told as a
// failure; its late answer is still applied.
TEST_P(PurchaseOutcomeTest, GoldWaitsOutAStoreThatMayHaveTheMoney)
{
    ScopedEnv storeUrl("ZESTREL_STORE_URL", store->Url());
    // A store of our own that reads the request and breaks its answer off; its certificate is
    // trusted beside the game server's.
    testsupport::TestTlsServer brokenOff("not chunked", "200 OK\r\nTransfer-Encoding: chunked");
    const std::string authorities = server->Folder() + "/authorities.pem";
    {
        std::ofstream out(authorities);
        out << std::ifstream(server->CertificatePath()).rdbuf() << "\n" << std::ifstream(brokenOff.certificatePath()).rdbuf();
    }
    authority.reset();
    authority.emplace("ZESTREL_SERVER_CA", authorities);
    GameRun run(GetParam().variant, "android", GetParam().width, GetParam().height);
    ASSERT_TRUE(OnTheMap(run));
    const auto& model = GameDates::getInstance();
    const std::string id = model->user->user_id;
    double gold = ServerGold(id);
    const GoldRow rows[] = {
        {"had the request, its answer broke off", [&] { SandboxStore::SetUrl(brokenOff.url()); }, false, Shown::NoAnswer,
            0, nullptr},
        {"silent until the wait's limit", [&] { SandboxStore::SetUrl(""); SilenceStore(); }, false, Shown::NoAnswer, 0,
            "purchase_no_answer"},
    };
    for (const auto& row : rows)
        BuyGold(run, row, gold);

    // The silent store's late answer is still applied: the gold comes, its receipt credited.
    WakeStore();
    EXPECT_TRUE(StepUntilInRealTime(run, [&] { return model->user->currency == gold + 10; })) << "the late answer was lost";
    EXPECT_EQ(ServerGold(id), gold + 10);
    EXPECT_TRUE(PurchaseManager::PendingReceipts().empty());
    ZestrelGame::PopupsManagerInstance()->HideAllPopups();
    run.Step(60);
    run.Shot(Shot("purchase_late_answer_credited"));
}

// An item bought with gold as the game server answers or does not: what the screen shows,
// whether the item is handed over, and what the server holds. A phone hands over an item whose
// request waits in the offline queue; the web, which has no such queue, says it failed.
TEST_P(PurchaseOutcomeTest, AnItemEndsAsTheServerAnswers)
{
    const MapScreen& screen = GetParam();
    GameRun run(screen.variant, "android", screen.width, screen.height);
    ASSERT_TRUE(OnTheMap(run));
    const auto& model = GameDates::getInstance();
    const std::string id = model->user->user_id;
    model->user->currency = 50;
    model->saveMoney();
    ASSERT_TRUE(StepUntilInRealTime(run, [&] { return ServerGold(id) == 50; }, 60));
    const bool web = Web();
    double gold = 50;

    const struct {
        const char* what;
        std::function<void()> before;
        const char* product;
        bool handedOver;
        Shown shown;
        double charged; // once the server is reachable
    } rows[] = {
        {"answered", [] {}, "butterflyNet", true, Shown::Nothing, 10},
        {"refused: a product the server does not sell", [] {}, "butterflyNet_gold", false, Shown::Failed, 0},
        {"unreachable", [this] { server->Stop(); }, "rake", !web, web ? Shown::Failed : Shown::Nothing, 0},
        // The phone's queued purchase of the outage reaches the server with this one.
        {"back after an outage", [this] { server->Start(); }, "butterflyNet", true, Shown::Nothing, web ? 10.0 : 40.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        row.before();
        ZestrelGame::PopupsManagerInstance()->HideAllPopups();
        run.Step(40);
        // Kept by the manager until the next purchase: it holds its own flag.
        const auto handedOver = std::make_shared<bool>(false);
        PurchaseManager::getInstance().purchaseItem(row.product, 10, "currency", [handedOver] { *handedOver = true; });
        ASSERT_TRUE(run.StepUntil([] { return !PurchaseWaiting(); }, 2400)) << "the wait never ended";
        run.StepUntil([&] { return WhatIsTold() == row.shown; }, 120);
        EXPECT_EQ(WhatIsTold(), row.shown) << "told " << Name(WhatIsTold()) << ", not " << Name(row.shown);
        EXPECT_EQ(*handedOver, row.handedOver);
        gold -= row.charged;
        if (row.what != std::string("unreachable")) {
            EXPECT_TRUE(StepUntilInRealTime(run, [&] { return ServerGold(id) == gold; }, 60))
                << "the server holds " << ServerGold(id) << " gold, not " << gold;
        }
        // A wait that was answered is over: nothing later says that no answer came.
        PassGameTime(run, PAST_THE_WAIT_SECONDS);
        EXPECT_FALSE(Told(PurchaseManager::NO_ANSWER_TEXTS)) << "an answered purchase was told as unanswered";
    }
}

INSTANTIATE_TEST_SUITE_P(Hosts, PurchaseOutcomeTest,
    ::testing::Values(MapScreen{"640x1136", GameRun::Variant::Mobile, 640, 1136},
        MapScreen{"760x650", GameRun::Variant::Web, 760, 650}),
    [](const ::testing::TestParamInfo<MapScreen>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), 'x', '_');
        return std::string(info.param.variant == GameRun::Variant::Web ? "Web_" : "Mobile_") + name;
    });

} // namespace
