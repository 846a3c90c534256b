// Gold bought in the desktop window of the web variant: the window plays the page's part and
// buys from the real store sandbox, the real game server credits the receipt, and the wait
// always ends, in the gold or in a word on what became of it.
#include "WebWindow.h"

#include "Common/PopupLibrary/NetworkActivity.h"
#include "Common/PopupLibrary/Notices/NoConnection.h"
#include "Common/PopupLibrary/Shop/BuyCurrencyPopup.h"
#include "Common/PopupsBase/TiledButton3.h"
#include "Common/Utils/UtilFunctions.h"
#include "Server/UserSecrets.h"
#include "billing/DesktopPageStore.h"
#include "billing/PurchaseManager.h"
#include "engine/bridge/DesktopPageBridge.h"
#include "engine/text/TextField.h"
#include "support/SyntheticTouches.h"

#include "ServerProcess.h"
#include "StoreSandboxProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

using namespace zestrel::test;
using nlohmann::json;

namespace {

bool Loaded()
{
    const auto& model = GameDates::getInstance();
    return TheMap() != nullptr && model->user && model->server && MapReady();
}

bool Waiting()
{
    const auto overlay = ZestrelGame::NetworkActivityInstance();
    return overlay && overlay->IsOn();
}

class WebPurchaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        server.emplace("web-purchase-" + name, "sqlite",
            std::vector<std::string>{"--store-receipt-key",
                std::string(ZESTREL_SERVER_TEST_DIR) + "/web-purchase-" + name + "-sqlite/store-receipt.key"});
        servertest::StoreSandboxProcess::WriteReceiptKey(server->Folder());
        server->Start();
        store.emplace("web-purchase-" + name, *server);
        store->Start();
        serverUrl.emplace("ZESTREL_SERVER_URL", server->Url());
        authority.emplace("ZESTREL_SERVER_CA", server->CertificatePath());
        page = std::make_shared<engine::DesktopPageBridge>();
        engine::PageBridge::setInstance(page);
        GameRun::ForgetRecords();
    }
    void TearDown() override { engine::PageBridge::setInstance(nullptr); }

    double ServerGold(const std::string& id)
    {
        servertest::DigestClient client(*server, id, UserSecrets::Get(id));
        return client.Send("GET", "/v0.3/user/" + id + "/?format=json").body["properties"]["ingameMoney"].get<double>();
    }

    // The gold "+" of the map bar opens the shop; a tap on the row of the package buys it.
    void TapBuy(GameRun& run, const std::string& product, bool answeredAtOnce = false)
    {
        const auto popups = ZestrelGame::PopupsManagerInstance();
        popups->HideAllPopups();
        run.Step(40);
        popups->ShowPopup(PopupId::BUY_CURRENCY_POPUP, PopupArgs{{"value", 0}});
        ASSERT_TRUE(run.StepUntil([&] { return popups->IsPopupCurrentlyVisible(PopupId::BUY_CURRENCY_POPUP); }, 300));
        run.Step(40);
        const auto shop = std::static_pointer_cast<BuyCurrencyPopup>(popups->GetPopupInstance(PopupId::BUY_CURRENCY_POPUP));
        std::shared_ptr<TiledButton3> button;
        for (std::size_t i = 0; i < shop->Rows().size(); ++i)
            if (shop->Rows()[i] == product)
                button = shop->BuyButtons()[i];
        ASSERT_TRUE(button) << "no row sells " << product;
        TapOn(run, button);
        if (answeredAtOnce)
            run.Step(2);
        else
            ASSERT_TRUE(run.StepUntil(Waiting, 60)) << "no wait while the store answers";
    }

    // The message popup shows the texts of that group.
    static bool Told(const std::string& group)
    {
        const auto popups = ZestrelGame::PopupsManagerInstance();
        if (!popups->IsPopupVisible(PopupId::NO_CONNECTION_POPUP))
            return false;
        const auto notice = std::static_pointer_cast<NoConnection>(popups->GetPopupInstance(PopupId::NO_CONNECTION_POPUP));
        return notice->Title()->text() == UtilFunctions::GetTranslatedString(group + "Title");
    }

    std::optional<servertest::ServerProcess> server;
    std::optional<servertest::StoreSandboxProcess> store;
    std::optional<ScopedEnv> serverUrl;
    std::optional<ScopedEnv> authority;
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
    ASSERT_TRUE(run.StepUntil([] { return !Waiting(); }, 1200)) << "the wait never ended";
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
    ASSERT_TRUE(run.StepUntil([] { return !Waiting(); }, 1200));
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
        ASSERT_TRUE(run.StepUntil([] { return !Waiting(); }, 2400)) << "the wait never ended";
        EXPECT_TRUE(run.StepUntil([] { return Told(PurchaseManager::GOLD_COMING_TEXTS); }, 120))
            << "not told that the gold will come";
        EXPECT_FALSE(ZestrelGame::PopupsManagerInstance()->IsPopupVisible(PopupId::PURCHASE_FAILED_POPUP))
            << "told that a paid purchase failed";
        EXPECT_EQ(PurchaseManager::PendingReceipts().size(), 1u) << "the paid receipt was not kept";
        run.Step(40);
        run.Shot("web_purchase_gold_coming");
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
    ASSERT_TRUE(run.StepUntil([] { return !Waiting(); }, 300)) << "the wait never ended without a store";
    EXPECT_TRUE(run.StepUntil([&] { return popups->IsPopupVisible(PopupId::PURCHASE_FAILED_POPUP); }, 120));
    run.Step(40);
    run.Shot("web_purchase_no_store");

    // A page that never answers: the wait still ends, and says what may yet happen.
    page->setHandler(DesktopPageStore::PAGE_FUNCTION, [](const json&) { return json(); });
    TapBuy(run, "gold_pack_10");
    run.Step(600);
    EXPECT_TRUE(Waiting()) << "the wait ended before the store had its time";
    ASSERT_TRUE(run.StepUntil([] { return !Waiting(); }, 4800)) << "the wait never ended without an answer";
    EXPECT_TRUE(run.StepUntil([] { return Told(PurchaseManager::NO_ANSWER_TEXTS); }, 120));
    EXPECT_EQ(ServerGold(id), start);
    run.Step(40);
    run.Shot("web_purchase_no_answer");
}

} // namespace
