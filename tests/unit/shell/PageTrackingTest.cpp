/*
 * Checks that page tracking events go out once per browser, with a cookie as the memory of what
 * was sent, and that cookie text survives escaping. PageTracking and Cookies both reach the page
 * through the global PageBridge instance, so the fixture installs a desktop bridge before each
 * test and removes it afterwards. The tests then read the calls recorded by that bridge.
 */
#include "Common/Constants/HubvaleConstants.h"
#include "Controllers/PageTracking.h"
#include "Server/Cookies.h"
#include "engine/bridge/DesktopPageBridge.h"

#include <gtest/gtest.h>

namespace {

class PageTrackingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A new bridge per test keeps recorded calls, cookies and failure settings from leaking
        // into the next one.
        page = std::make_shared<engine::DesktopPageBridge>();
        engine::PageBridge::setInstance(page);
    }
    void TearDown() override { engine::PageBridge::setInstance(nullptr); }

    // Counts the tracking calls alone, so other calls recorded by the page do not affect the
    // result.
    int TrackCalls() const
    {
        int count = 0;
        for (const auto& call : page->calls())
            if (call.function == "liveTracking.trackEvent")
                ++count;
        return count;
    }

    std::shared_ptr<engine::DesktopPageBridge> page;
};

TEST_F(PageTrackingTest, SentOncePerBrowserWhileCookiesWork)
{
    PageTracking::TrackOnce(HubvaleConstants::FIRST_LEVEL_START_ID, HubvaleConstants::FIRST_LEVEL_START_SO);
    PageTracking::TrackOnce(HubvaleConstants::FIRST_LEVEL_START_ID, HubvaleConstants::FIRST_LEVEL_START_SO);
    EXPECT_EQ(TrackCalls(), 1);
    for (const auto& call : page->calls()) {
        if (call.function == "liveTracking.trackEvent") {
            // The page function receives the event id as its single argument.
            EXPECT_EQ(call.arguments, nlohmann::json::array({2}));
        }
    }
    EXPECT_EQ(Cookies::getCookie("Hubvale.first_level_start"), "sent");
    // Any text in the cookie counts as sent.
    Cookies::setCookie("Hubvale.buy_gold", "x");
    PageTracking::TrackOnce(HubvaleConstants::BUY_GOLD_ID, HubvaleConstants::BUY_GOLD_SO);
    // Still 1: the cookie set by hand was enough to hold back the gold event.
    EXPECT_EQ(TrackCalls(), 1);
}

TEST_F(PageTrackingTest, SentEveryTimeWithCookiesDisabledAndPageErrorsSwallowed)
{
    // Without cookies nothing can remember the first send, so the same event goes out both times.
    page->setCookiesEnabled(false);
    EXPECT_FALSE(Cookies::setCookie("a", "b"));
    PageTracking::TrackOnce(HubvaleConstants::FLASH_LOAD_END_ID, HubvaleConstants::FLASH_LOAD_END_SO);
    PageTracking::TrackOnce(HubvaleConstants::FLASH_LOAD_END_ID, HubvaleConstants::FLASH_LOAD_END_SO);
    EXPECT_EQ(TrackCalls(), 2);
    page->setFailure("liveTracking.trackEvent", "page script error");
    EXPECT_NO_THROW(PageTracking::TrackOnce(HubvaleConstants::FLASH_LOAD_END_ID, HubvaleConstants::FLASH_LOAD_END_SO));
}

TEST_F(PageTrackingTest, CookieValuesAreEscapedAndAnEmptyValueExpires)
{
    EXPECT_TRUE(Cookies::cookiesActive());
    // Semicolons and equals signs separate cookies in the browser's own format; unescaped, they
    // would cut the name or the value short.
    Cookies::setCookie("name with; semicolon", "a=b; c");
    EXPECT_EQ(Cookies::getCookie("name with; semicolon"), "a=b; c");
    Cookies::setCookie("name with; semicolon", "");
    // An expired cookie reads as empty text, just like one that was never set.
    EXPECT_EQ(Cookies::getCookie("name with; semicolon"), "");
    // With no bridge at all, cookies count as inactive and reads give empty text.
    engine::PageBridge::setInstance(nullptr);
    EXPECT_FALSE(Cookies::cookiesActive());
    EXPECT_EQ(Cookies::getCookie("anything"), "");
}

} // namespace
