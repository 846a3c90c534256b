// The page's social login as a guest who is playing meets it from the game's Connect: the
// login shows once per Connect, and closing it ends the game's wait with the guest playing on.
#include "Model/GameDates.h"
#include "Server/facebook/FacebookWeb.h"
#include "ZestrelGame.h"
#include "engine/bridge/DesktopPageBridge.h"
#include "engine/timer/TimerScheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using nlohmann::json;

namespace {

// A page whose login says "not_authorized" while it is open and "unknown" once closed.
struct LoginPage {
    LoginPage()
    {
        page->setResult("ZGame.social.hasLibrary", true);
        page->setHandler("ZGame.social.getLoginStatus", [this](const json&) {
            json status = {{"status", state}};
            if (state == "connected")
                status["authResponse"] = {{"accessToken", "EAAweb"}};
            page->invokeCallback(FacebookWeb::LOGIN_STATUS, json::array({status}));
            return json();
        });
        page->setHandler("ZGame.fbInit", [this](const json&) {
            if (!open) {
                open = true;
                ++shown;
                state = "not_authorized";
            }
            return json();
        });
    }
    void Close()
    {
        open = false;
        state = "unknown";
    }
    std::shared_ptr<engine::DesktopPageBridge> page = std::make_shared<engine::DesktopPageBridge>();
    std::string state = "not_authorized";
    bool open = false;
    int shown = 0;
};

class WebLoginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZestrelGame::ResetForTests();
        engine::TimerScheduler::instance()->setTimeSource([this] { return mNow; });
    }
    void TearDown() override
    {
        engine::TimerScheduler::instance()->stopAll();
        engine::TimerScheduler::instance()->setTimeSource(nullptr);
        GameDates::getInstance()->onProgress() = nullptr;
    }
    void Seconds(int count)
    {
        for (int i = 0; i < count; ++i) {
            mNow += 1.0;
            engine::TimerScheduler::instance()->poll();
        }
    }
    double mNow = 0;
};

TEST_F(WebLoginTest, EachConnectOfAPlayingGuestShowsTheLoginOnceAndClosingItEndsTheWait)
{
    LoginPage login;
    const auto bridge = FacebookWeb::Create(login.page, false, false);
    bridge->init("", "");
    Seconds(2);
    ASSERT_EQ(login.shown, 1);
    login.Close();
    Seconds(1);
    ASSERT_FALSE(bridge->isLoggedIn()) << "closed at the start: the browser's guest plays";

    // The game waits for the login behind its overlay, until the load reports 1.
    int ended = 0;
    GameDates::getInstance()->onProgress() = [&ended](double ratio) {
        if (ratio == 1)
            ++ended;
    };
    struct Case {
        const char* name;
        int openFor;
    };
    // A login closed after a while, and one closed before the next status check.
    for (const Case& each : {Case{"closed later", 3}, Case{"closed at once", 0}}) {
        SCOPED_TRACE(each.name);
        const int shownBefore = login.shown;
        const int endedBefore = ended;
        bridge->init("", "");
        Seconds(1);
        EXPECT_EQ(login.shown, shownBefore + 1) << "the page still says \"unknown\" from the last close";
        Seconds(each.openFor);
        EXPECT_EQ(ended, endedBefore) << "the wait ended with the login open";
        login.Close();
        Seconds(1);
        EXPECT_EQ(ended, endedBefore + 1);
        Seconds(3);
        EXPECT_EQ(login.shown, shownBefore + 1) << "the login came back";
        EXPECT_EQ(ended, endedBefore + 1);
        EXPECT_FALSE(bridge->isLoggedIn());
    }

    // A later Connect that logs in: the guest is a logged-in player from then on.
    bridge->init("", "");
    Seconds(1);
    login.state = "connected";
    Seconds(1);
    std::uint64_t profile = 0;
    for (const auto& call : login.page->calls())
        if (call.function == "ZGame.social.profile")
            profile = call.arguments[0].get<std::uint64_t>();
    ASSERT_NE(profile, 0u);
    login.page->invokeCallback(FacebookWeb::PROFILE_ANSWER, json::array({{{"id", "7"}, {"first_name", "Ann"}}, profile}));
    EXPECT_TRUE(bridge->ProfileLoaded());
    EXPECT_TRUE(bridge->isLoggedIn());
}

} // namespace
