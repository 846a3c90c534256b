// Gold bought in the desktop window of the web variant: the window plays the page's part and
// buys from the real store sandbox, the real game server credits the receipt, and the wait
// always ends, in the gold or in a word on what became of it. Only the frames looked at are
// drawn; the purchase's wait passes by the clock.
#include "StorePurchase.h"

#include "billing/DesktopPageStore.h"
#include "Server/NetStatusMonitor.h"
#include "billing/PurchaseManager.h"
#include "engine/bridge/DesktopPageBridge.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace zestrel::test;
using nlohmann::json;

namespace {

bool Loaded()
{
    const auto& model = GameDates::getInstance();
    return TheMap() != nullptr && model->user && model->server && MapReady();
}

class WebPurchaseTest : public StorePurchaseTest {
protected:
    void SetUp() override
    {
        StorePurchaseTest::SetUp();
        page = std::make_shared<engine::DesktopPageBridge>();
        engine::PageBridge::setInstance(page);
    }
    void TearDown() override { engine::PageBridge::setInstance(nullptr); }
    std::string Prefix() const override { return "web-purchase-"; }

    std::shared_ptr<engine::DesktopPageBridge> page;
};

// The store took the money and the server was down: the gold is on its way, and comes as soon
// as the server is back, without a new start; the game had been started once before in this
// process, as a page starts it again.
TEST_F(WebPurchaseTest, GoldPaidForWhileTheServerIsDownComesAsSoonAsTheServerIsBack)
{
    ScopedEnv storeUrl("ZESTREL_STORE_URL", store->Url());
    {
        GameRun earlier(GameRun::Variant::Web, "android", 760, 650);
        ASSERT_TRUE(earlier.StepUntil(Loaded, 1800));
    }
    GameRun run(GameRun::Variant::Web, "android", 760, 650);
    ASSERT_TRUE(run.StepUntil(Loaded, 1800));
    const auto& model = GameDates::getInstance();
    const std::string id = model->user->user_id;
    const double start = ServerGold(id);
    const auto popups = ZestrelGame::PopupsManagerInstance();
    // Down once the purchase has begun, before the store's answer is read.
    TapBuy(run, "gold_pack_10");
    server->Stop();
    ASSERT_TRUE(run.StepUntil([] { return !PurchaseWaiting(); }, 2400)) << "the wait never ended";
    EXPECT_TRUE(run.StepUntil([] { return Told(PurchaseManager::GOLD_COMING_TEXTS); }, 120))
        << "not told that the gold will come";
    EXPECT_FALSE(popups->IsPopupVisible(PopupId::PURCHASE_FAILED_POPUP)) << "told that a paid purchase failed";
    EXPECT_EQ(PurchaseManager::PendingReceipts().size(), 1u) << "the paid receipt was not kept";
    run.Step(40);
    run.Shot("web_purchase_gold_coming");
    ExpectMessageLook(true);
    // The same popup told next that the game is offline warns again.
    popups->HideAllPopups();
    ASSERT_TRUE(run.StepUntil([&] { return !popups->IsPopupVisible(PopupId::NO_CONNECTION_POPUP); }, 300));
    popups->ShowPopup(PopupId::NO_CONNECTION_POPUP);
    ASSERT_TRUE(run.StepUntil([&] { return popups->IsPopupCurrentlyVisible(PopupId::NO_CONNECTION_POPUP); }, 300));
    ExpectMessageLook(false);
    popups->HideAllPopups();

    // The game sees the server gone, then back: the kept receipt is credited then.
    const auto monitor = ZestrelGame::NetStatusMonitorInstance();
    ASSERT_TRUE(monitor);
    ASSERT_TRUE(StepUntilInRealTime(run, [&] { return !monitor->isConnected(); })) << "the outage was never seen";
    EXPECT_EQ(PurchaseManager::PendingReceipts().size(), 1u);
    server->Start();
    EXPECT_TRUE(StepUntilInRealTime(run, [] { return PurchaseManager::PendingReceipts().empty(); }))
        << "the kept receipt waits for a new start";
    EXPECT_TRUE(StepUntilInRealTime(run, [&] { return model->user->currency == start + 10; }, 30));
    EXPECT_EQ(ServerGold(id), start + 10);
    run.Step(60);
    run.Shot("web_purchase_gold_came");
}

TEST_F(WebPurchaseTest, WithoutAStoreOrAnAnswerFromThePageTheWaitEndsWithAMessage)
{
    GameRun run(GameRun::Variant::Web, "android", 760, 650);
    ASSERT_TRUE(run.StepUntil(Loaded, 1800));
    const auto popups = ZestrelGame::PopupsManagerInstance();
    const std::string id = GameDates::getInstance()->user->user_id;
    const double start = ServerGold(id);

    TapBuy(run, "gold_pack_10", true);
    ASSERT_TRUE(run.StepUntil([] { return !PurchaseWaiting(); }, 300)) << "the wait never ended without a store";
    EXPECT_TRUE(run.StepUntil([&] { return popups->IsPopupVisible(PopupId::PURCHASE_FAILED_POPUP); }, 120));
    run.Step(40);
    run.Shot("web_purchase_no_store");

    // A page that never answers: the wait still ends, and says what may yet happen.
    page->setHandler(DesktopPageStore::PAGE_FUNCTION, [](const json&) { return json(); });
    TapBuy(run, "gold_pack_10");
    PassGameTime(run, 10);
    EXPECT_TRUE(PurchaseWaiting()) << "the wait ended before the store had its time";
    PassGameTime(run, PAST_THE_WAIT_SECONDS - 10);
    EXPECT_FALSE(PurchaseWaiting()) << "the wait never ended without an answer";
    EXPECT_TRUE(run.StepUntil([] { return Told(PurchaseManager::NO_ANSWER_TEXTS); }, 120));
    ExpectMessageLook(false);
    EXPECT_EQ(ServerGold(id), start);
    run.Step(40);
    run.Shot("web_purchase_no_answer_from_the_page");
}

} // namespace
