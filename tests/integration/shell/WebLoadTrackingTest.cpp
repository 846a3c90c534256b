// The web variant marks the start and the end of the player's data load on the hosting
// page once per browser: the page keeps its cookies from one start to the next.
#include "levelplay/GameRun.h"

#include "LoadingScreens/LoadingScreenBase.h"
#include "Loader.h"
#include "Server/Cookies.h"
#include "TopMostFade.h"
#include "ZestrelGame.h"
#include "engine/bridge/DesktopPageBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using zestrel::test::GameRun;

namespace {

// Polled as the end of a start: true once the menu page is current, its menu exists, no fade runs
// and the loading screen is gone. The null checks come first because the later terms dereference
// the root and its page loader.
bool MapShown()
{
    ZestrelGame* root = ZestrelGame::Instance();
    if (!root || root->CurrentPage() != ZestrelGame::MENU_PAGE || !ZestrelGame::MenuInstance() || !root->PageLoader()
        || root->Fade()->IsFading())
        return false;
    const auto screen = std::static_pointer_cast<LoadingScreenBase>(root->PageLoader()->LoadingScreen());
    // No loading screen at all counts as one that is no longer shown.
    return !screen || !screen->IsShown();
}

// Keeps the order of the calls, so a test can check sequence as well as number.
std::vector<int> TrackedIds(const engine::DesktopPageBridge& page)
{
    std::vector<int> ids;
    for (const auto& call : page.calls())
        if (call.function == "liveTracking.trackEvent")
            ids.push_back(call.arguments.at(0).get<int>());
    return ids;
}

class WebLoadTrackingTest : public ::testing::Test {
protected:
    void SetUp() override { engine::PageBridge::setInstance(page); }
    void TearDown() override { engine::PageBridge::setInstance(nullptr); }

    // The run is local, so each call is a whole start and shutdown, while the fixture's page
    // outlives it and carries cookies and recorded calls over.
    void StartToTheMap()
    {
        GameRun run(GameRun::Variant::Web, "android", 760, 650);
        ASSERT_TRUE(run.StepUntil(MapShown, 900));
    }

    std::shared_ptr<engine::DesktopPageBridge> page = std::make_shared<engine::DesktopPageBridge>();
};

TEST_F(WebLoadTrackingTest, TheLoadIsMarkedOncePerBrowser)
{
    StartToTheMap();
    EXPECT_EQ(TrackedIds(*page), (std::vector<int>{0, 1}));
    EXPECT_EQ(Cookies::getCookie("Hubvale.flash_load_start"), "sent");
    EXPECT_EQ(Cookies::getCookie("Hubvale.flash_load_end"), "sent");

    // Drops the first start's 0 and 1, so whatever is found next came from the second start.
    page->clearCalls();
    StartToTheMap();
    EXPECT_TRUE(TrackedIds(*page).empty()) << "a second start in the same browser sends nothing";
}

TEST_F(WebLoadTrackingTest, WithoutCookiesEveryLoadIsMarked)
{
    page->setCookiesEnabled(false);
    StartToTheMap();
    StartToTheMap();
    // Nothing is cleared between the starts, so both pairs add up in one list.
    EXPECT_EQ(TrackedIds(*page), (std::vector<int>{0, 1, 0, 1}));
}

} // namespace
