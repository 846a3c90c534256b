// The login poll asks the page every second while its login is open; the page's console
// hears of what changes, not a line every second.
#include "Server/facebook/FacebookWeb.h"
#include "ZestrelGame.h"
#include "engine/bridge/DesktopPageBridge.h"
#include "engine/timer/TimerScheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

TEST(WebLoginPollTraceTest, AnOpenLoginTracesItsPollOnceAndEachChangeAgain)
{
    ZestrelGame::ResetForTests();
    double now = 0;
    engine::TimerScheduler::instance()->setTimeSource([&now] { return now; });
    const auto page = std::make_shared<engine::DesktopPageBridge>();
    engine::PageBridge::setInstance(page);
    bool library = false;
    std::string state = "not_authorized";
    page->setHandler("ZGame.social.hasLibrary", [&](const json&) { return json(library); });
    page->setHandler("ZGame.social.getLoginStatus", [&](const json&) {
        page->invokeCallback(FacebookWeb::LOGIN_STATUS, json::array({{{"status", state}}}));
        return json();
    });
    // The page loads the network's library, which comes later.
    page->setResult("ZGame.social.libraryExpected", true);
    page->setResult("ZGame.fbInit", nullptr);
    std::vector<std::string> traced;
    page->setHandler("ZGame.utils.trace", [&](const json& arguments) {
        traced.push_back(arguments.at(0).get<std::string>());
        return json();
    });
    const auto seconds = [&](int count) {
        for (int i = 0; i < count; ++i) {
            now += 1.0;
            engine::TimerScheduler::instance()->poll();
        }
    };
    const auto count = [&](const std::string& line) {
        return std::count(traced.begin(), traced.end(), line);
    };
    const auto bridge = FacebookWeb::Create(page, false, false);
    bridge->init("", "");

    // The page's library is late: said once, however long it takes.
    seconds(5);
    EXPECT_EQ(count("FB: onReLoginTimer"), 1);
    EXPECT_EQ(count("FB: FB JS is undefined"), 1);
    // It comes, and the login stays open a minute: that change is said, once.
    library = true;
    seconds(60);
    EXPECT_EQ(count("FB: callBackLoginStatus"), 1);
    EXPECT_EQ(count("FB: is not connected"), 1);
    EXPECT_EQ(count("FB: onReLoginTimer"), 1);
    size_t fbInits = 0;
    for (const auto& call : page->calls())
        fbInits += call.function == "ZGame.fbInit";
    EXPECT_EQ(fbInits, 60u) << "the poll itself goes on every second";
    // The page says "undefined" for a while, then "not_authorized" again: each change is said.
    state = "undefined";
    seconds(3);
    EXPECT_EQ(count("FB: undefined"), 1);
    state = "not_authorized";
    seconds(3);
    EXPECT_EQ(count("FB: is not connected"), 2);
    // A new login attempt starts afresh.
    bridge->init("", "");
    seconds(2);
    EXPECT_EQ(count("FB: onReLoginTimer"), 2);

    engine::TimerScheduler::instance()->stopAll();
    engine::TimerScheduler::instance()->setTimeSource(nullptr);
    engine::PageBridge::setInstance(nullptr);
}

} // namespace
