// The game knows its first start on a device (mobile) or in a browser (web): the first run
// holds back what would crowd a new player, and a later run never treats him as new again.
#include "../Menu/MapRun.h"

#include "Common/PopupLibrary/Social/InvitePopup.h"
#include "Menu/MapPlayerData.h"
#include "Server/Cookies.h"
#include "engine/bridge/DesktopPageBridge.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace zestrel::test;

namespace {

bool StartPageShown()
{
    return ZestrelGame::MenuInstance() && ZestrelGame::MenuInstance()->GetMainPage()->main_visible();
}

bool InALevel()
{
    return ZestrelGame::GamePlayInstance() != nullptr;
}

bool FirstStartFlag()
{
    return ZestrelGame::CommonParametersInstance()->UserEnterFirstTime();
}

TEST(FirstStartTest, OnlyTheDevicesFirstRunIsANewPlayersFirstRun)
{
    GameRun::ForgetRecords();
    {
        GameRun run(GameRun::Variant::Mobile, "android");
        ASSERT_TRUE(run.StepUntil(StartPageShown, 900));
        EXPECT_TRUE(FirstStartFlag());
        // A new guest's play goes straight into the first level.
        ZestrelGame::MenuInstance()->GetMainPage()->OnPlay();
        EXPECT_TRUE(run.StepUntil(InALevel, 900));
        ASSERT_TRUE(GameDates::getInstance()->user);
        EXPECT_EQ(GameDates::getInstance()->user->level, 0);
        EXPECT_TRUE(GameDates::getInstance()->FirstTimeEnter);
    }
    // He left without passing the level: the next start is still not his first.
    GameRun run(GameRun::Variant::Mobile, "android");
    ASSERT_TRUE(run.StepUntil(StartPageShown, 900));
    EXPECT_FALSE(FirstStartFlag());
    ZestrelGame::MenuInstance()->GetMainPage()->OnPlay();
    EXPECT_TRUE(run.StepUntil([] { return MapReady() || InALevel(); }, 900));
    EXPECT_FALSE(InALevel()) << "a returning guest's play opens the map";
    ASSERT_TRUE(GameDates::getInstance()->user);
    EXPECT_EQ(GameDates::getInstance()->user->level, 0);
    EXPECT_FALSE(GameDates::getInstance()->FirstTimeEnter);
}

class WebFirstStartTest : public ::testing::Test {
protected:
    void SetUp() override { engine::PageBridge::setInstance(page); }
    void TearDown() override { engine::PageBridge::setInstance(nullptr); }

    // One start of the page by a signed-in player with friends to invite; whether the daily
    // invite opened on the map's arrival.
    bool StartAndSeeTheInvite(bool& firstStart)
    {
        MapPlayerData::Reset();
        GameRun run(GameRun::Variant::Web, "android", 760, 650);
        EXPECT_TRUE(run.StepUntil([] { return TheMap() != nullptr && GameDates::getInstance()->user; }, 900));
        const auto& model = GameDates::getInstance();
        if (!model->user || TheMap()->ArrivalDone()) {
            ADD_FAILURE() << "the map's arrival ran before the player could be set up";
            return false;
        }
        firstStart = FirstStartFlag();
        model->user->user_id = "1000";
        model->not_in_game_friends = {{"invitable0", "Friend 0", ""}, {"invitable1", "Friend 1", ""}};
        const auto popups = ZestrelGame::PopupsManagerInstance();
        const auto picker = std::dynamic_pointer_cast<InvitePopup>(popups->GetPopupInstance(PopupId::INVITE_POPUP));
        picker->Reset();
        // Every start is a new day for the invite.
        Cookies::setCookie("inviteShownOn", "");
        EXPECT_TRUE(run.StepUntil(MapReady, 900));
        run.Step(60);
        const bool shown = popups->IsPopupVisible(PopupId::INVITE_POPUP);
        run.Shot(std::string("web_first_start_") + (firstStart ? "first" : "second"));
        model->not_in_game_friends.clear();
        return shown;
    }

    std::shared_ptr<engine::DesktopPageBridge> page = std::make_shared<engine::DesktopPageBridge>();
};

TEST_F(WebFirstStartTest, TheBrowsersFirstStartHoldsBackTheDailyInvite)
{
    bool first = false;
    EXPECT_FALSE(StartAndSeeTheInvite(first)) << "the invite opened on the browser's first start";
    EXPECT_TRUE(first);
    EXPECT_EQ(Cookies::getCookie("UserEnterFirstTimeObject"), "returning");
    EXPECT_TRUE(StartAndSeeTheInvite(first)) << "the invite held back on a later start";
    EXPECT_FALSE(first);
}

TEST_F(WebFirstStartTest, WithoutCookiesEveryStartIsTheFirst)
{
    page->setCookiesEnabled(false);
    bool first = false;
    StartAndSeeTheInvite(first);
    EXPECT_TRUE(first);
    StartAndSeeTheInvite(first);
    EXPECT_TRUE(first);
}

} // namespace
