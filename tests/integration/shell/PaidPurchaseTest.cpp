// Gold bought from the real store sandbox while the real game server goes down, on phones of
// every shape and in the desktop web window at its larger sizes: the store has the money, so
// the player is told that his gold is on its way, in a look that says nothing is lost.
#include "StorePurchase.h"

#include "billing/PurchaseManager.h"
#include "engine/bridge/DesktopPageBridge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace zestrel::test;

namespace {

class PaidPurchaseTest : public StorePurchaseTest, public ::testing::WithParamInterface<MapScreen> {
protected:
    void SetUp() override
    {
        StorePurchaseTest::SetUp();
        if (Web())
            engine::PageBridge::setInstance(std::make_shared<engine::DesktopPageBridge>());
    }
    void TearDown() override { engine::PageBridge::setInstance(nullptr); }
    std::string Prefix() const override { return "paid-purchase-"; }
    bool Web() const { return GetParam().variant == GameRun::Variant::Web; }
};

// The player is on the map, known to the server.
bool Loaded()
{
    const auto& model = GameDates::getInstance();
    return model->user && model->server && !model->IsLoading() && TheMap() != nullptr && MapReady();
}

TEST_P(PaidPurchaseTest, GoldPaidForWhileTheServerIsDownIsAnnouncedAsOnItsWay)
{
    const MapScreen& screen = GetParam();
    ScopedEnv storeUrl("ZESTREL_STORE_URL", store->Url());
    GameRun run(screen.variant, "android", screen.width, screen.height);
    const bool web = Web();
    if (!web) {
        ASSERT_TRUE(run.StepUntil([] { return ZestrelGame::MenuInstance() && ZestrelGame::MenuInstance()->GetMainPage()->main_visible(); }, 1800));
        SyntheticTouches touches(run.App().touchProcessor());
        TapPlayAsReturningPlayer(run, touches);
    }
    ASSERT_TRUE(run.StepUntil(Loaded, 1800));
    // The server is reachable on loopback; no outside probe decides otherwise.
    ZestrelGame::Slots().netStatusMonitor.reset();
    const auto popups = ZestrelGame::PopupsManagerInstance();

    TapBuy(run, "gold_pack_10");
    server->Stop();
    ASSERT_TRUE(run.StepUntil([] { return !PurchaseWaiting(); }, 2400)) << "the wait never ended";
    EXPECT_TRUE(run.StepUntil([] { return Told(PurchaseManager::GOLD_COMING_TEXTS); }, 120))
        << "not told that the gold will come";
    EXPECT_FALSE(popups->IsPopupVisible(PopupId::PURCHASE_FAILED_POPUP)) << "told that a paid purchase failed";
    EXPECT_EQ(PurchaseManager::PendingReceipts().size(), 1u) << "the paid receipt was not kept";
    run.Step(40);
    run.Shot(std::string(web ? "web" : "mobile") + "_purchase_gold_coming_" + screen.name);
    ExpectMessageLook(true);

    // A payment the store refuses is a failure, and told as one.
    store->ChooseOutcome("failure");
    TapBuy(run, "gold_pack_10");
    ASSERT_TRUE(run.StepUntil([] { return !PurchaseWaiting(); }, 2400));
    EXPECT_TRUE(run.StepUntil([&] { return popups->IsPopupVisible(PopupId::PURCHASE_FAILED_POPUP); }, 120));
    EXPECT_FALSE(popups->IsPopupVisible(PopupId::NO_CONNECTION_POPUP)) << "a refused payment told as gold on its way";
}

INSTANTIATE_TEST_SUITE_P(Screens, PaidPurchaseTest,
    ::testing::Values(MapScreen{"640x1136", GameRun::Variant::Mobile, 640, 1136},
        MapScreen{"1136x640", GameRun::Variant::Mobile, 1136, 640}, MapScreen{"320x400", GameRun::Variant::Mobile, 320, 400},
        MapScreen{"1000x760", GameRun::Variant::Web, 1000, 760}, MapScreen{"1280x1000", GameRun::Variant::Web, 1280, 1000}),
    [](const ::testing::TestParamInfo<MapScreen>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), 'x', '_');
        return std::string(info.param.variant == GameRun::Variant::Web ? "Web_" : "Mobile_") + name;
    });

} // namespace
