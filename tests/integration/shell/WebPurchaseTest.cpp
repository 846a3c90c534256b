// Gold bought in the desktop window of the web variant: the window plays the page's part and
// buys from the real store sandbox, the real game server credits the receipt, and the wait
// always ends, in the gold or in a word on what became of it.
#include "StorePurchase.h"

#include "billing/DesktopPageStore.h"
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

TEST_F(WebPurchaseTest, GoldBoughtInTheWindowIsCreditedByTheServerAndTheWaitEnds)
{
    ScopedEnv storeUrl("ZESTREL_STORE_URL", store->Url());
    GameRun run(GameRun::Variant::Web, "android", 760, 650);
    ASSERT_TRUE(run.StepUntil(Loaded, 1800));
    const auto& model = GameDates::getInstance();
    const std::string id = model->user->user_id;
    const double start = ServerGold(id);
    const auto popups = ZestrelGame::PopupsManagerInstance();

    TapBuy(run, "gold_pack_10");
    run.Shot("web_purchase_waiting");
    ASSERT_TRUE(run.StepUntil([] { return !PurchaseWaiting(); }, 1200)) << "the wait never ended";
    EXPECT_EQ(ServerGold(id), start + 10) << "the server did not credit the gold";
    EXPECT_EQ(model->user->currency, start + 10);
    EXPECT_TRUE(run.StepUntil([&] { return !popups->IsPopupVisible(PopupId::BUY_CURRENCY_POPUP); }, 300))
        << "the shop stayed open";
    EXPECT_FALSE(popups->IsPopupVisible(PopupId::PURCHASE_FAILED_POPUP));
    EXPECT_TRUE(PurchaseManager::PendingReceipts().empty());
    run.Step(40);
    run.Shot("web_purchase_credited");

    // A declined payment only ends the wait.
    store->ChooseOutcome("cancel");
    TapBuy(run, "gold_pack_10");
    ASSERT_TRUE(run.StepUntil([] { return !PurchaseWaiting(); }, 1200));
    EXPECT_EQ(ServerGold(id), start + 10);
    EXPECT_FALSE(popups->IsPopupVisible(PopupId::PURCHASE_FAILED_POPUP));
}

// The store took the money and the server was down: the gold is on its way, and comes.
TEST_F(WebPurchaseTest, GoldPaidForWhileTheServerIsDownIsAnnouncedAndCreditedLater)
{
    ScopedEnv storeUrl("ZESTREL_STORE_URL", store->Url());
    std::string id;
    double start = 0;
    {
        GameRun run(GameRun::Variant::Web, "android", 760, 650);
        ASSERT_TRUE(run.StepUntil(Loaded, 1800));
        id = GameDates::getInstance()->user->user_id;
        start = ServerGold(id);
        // Down once the purchase has begun, before the store's answer is read.
        TapBuy(run, "gold_pack_10");
        server->Stop();
        ASSERT_TRUE(run.StepUntil([] { return !PurchaseWaiting(); }, 2400)) << "the wait never ended";
        EXPECT_TRUE(run.StepUntil([] { return Told(PurchaseManager::GOLD_COMING_TEXTS); }, 120))
            << "not told that the gold will come";
        EXPECT_FALSE(ZestrelGame::PopupsManagerInstance()->IsPopupVisible(PopupId::PURCHASE_FAILED_POPUP))
            << "told that a paid purchase failed";
        EXPECT_EQ(PurchaseManager::PendingReceipts().size(), 1u) << "the paid receipt was not kept";
        run.Step(40);
        run.Shot("web_purchase_gold_coming");
        ExpectMessageLook(true);
        // The same popup told next that the game is offline warns again.
        const auto popups = ZestrelGame::PopupsManagerInstance();
        popups->HideAllPopups();
        ASSERT_TRUE(run.StepUntil([&] { return !popups->IsPopupVisible(PopupId::NO_CONNECTION_POPUP); }, 300));
        popups->ShowPopup(PopupId::NO_CONNECTION_POPUP);
        ASSERT_TRUE(run.StepUntil([&] { return popups->IsPopupCurrentlyVisible(PopupId::NO_CONNECTION_POPUP); }, 300));
        ExpectMessageLook(false);
    }
    server->Start();
    // The next start sends the kept receipt.
    GameRun run(GameRun::Variant::Web, "android", 760, 650);
    ASSERT_TRUE(run.StepUntil(Loaded, 1800));
    ASSERT_EQ(GameDates::getInstance()->user->user_id, id);
    EXPECT_TRUE(run.StepUntil([] { return PurchaseManager::PendingReceipts().empty(); }, 900));
    EXPECT_EQ(ServerGold(id), start + 10);
}

TEST_F(WebPurchaseTest, WithoutAStoreOrAnAnswerTheWaitEndsWithAMessage)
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
    run.Step(600);
    EXPECT_TRUE(PurchaseWaiting()) << "the wait ended before the store had its time";
    ASSERT_TRUE(run.StepUntil([] { return !PurchaseWaiting(); }, 4800)) << "the wait never ended without an answer";
    EXPECT_TRUE(run.StepUntil([] { return Told(PurchaseManager::NO_ANSWER_TEXTS); }, 120));
    ExpectMessageLook(false);
    EXPECT_EQ(ServerGold(id), start);
    run.Step(40);
    run.Shot("web_purchase_no_answer");
}

} // namespace
