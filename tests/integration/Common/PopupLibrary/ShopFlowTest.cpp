// The shop popups as a player meets them, played by touches in both variants against the
// real game server: out of moves in a level, out of lives at the map, and the notices.
#include "levelplay/GameRun.h"
#include "../../Menu/MapRun.h"
#include "support/PollUntil.h"
#include "support/SyntheticTouches.h"
#include "support/UndrawnFrames.h"

#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/GameOptions/StartParams.h"
#include "Common/PopupLibrary/LevelPopups/LevelEnterPopup.h"
#include "Common/PopupLibrary/LevelPopups/LevelFailedPopup.h"
#include "Common/PopupLibrary/LevelPopups/OutOfMovesGoal.h"
#include "Common/PopupLibrary/LevelPopups/OutOfMovesNotification.h"
#include "Common/PopupLibrary/Notices/PurchaseFailed.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupLibrary/Shop/BuyBoosterPopup.h"
#include "Common/PopupLibrary/Shop/BuyCurrencyPopup.h"
#include "Common/PopupLibrary/Shop/BuyLifePopup.h"
#include "Common/PopupLibrary/Social/InboxPopup.h"
#include "Common/PopupsBase/TiledButton3.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelExitHandler/LevelExitHandler.h"
#include "Menu/MainPage.h"
#include "Menu/MapLoader.h"
#include "Menu/MapPage.h"
#include "Menu/MapPage/UserInterface/MobileUserInterface.h"
#include "Menu/MapPage/UserInterface/UserInterface.h"
#include "Menu/MapPage/UserInterface/WebUserInterface.h"
#include "Menu/MapPlayerData.h"
#include "Menu/Menu.h"
#include "Model/DeviceClock.h"
#include "Model/GameDates.h"
#include "Model/LifeTimer.h"
#include "Server/Server.h"
#include "Server/extensions/CollectorLink.h"
#include "Server/UserSecrets.h"
#include "TopMostFade.h"
#include "ZestrelGame.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/text/TextField.h"
#include "Common/PopupsBase/SimpleButton.h"
#include "Common/Resources/SoundsManager.h"
#include "engine/display/Image.h"
#include "engine/net/HttpClient.h"

#include "CollectorProcess.h"
#include "ServerProcess.h"
#include "SocialPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

namespace {

using zestrel::test::GameRun;
using zestrel::test::SyntheticTouches;

// Gates every wait for a page. The root has to exist before anything is asked of it, so the null
// check comes first. A page counts as reached once it is current, the first loading is over and
// the fade has ended. The menu page additionally needs its Menu object, because the tests call
// into MenuInstance() straight after.
bool Settled(int page)
{
    ZestrelGame* root = ZestrelGame::Instance();
    return root && root->FirstLoadingHasOccurred() && root->CurrentPage() == page && !root->Fade()->IsFading()
        && (page != ZestrelGame::MENU_PAGE || ZestrelGame::MenuInstance());
}

// Runs each test twice, once per variant, with its own server process, game and player. The
// helpers drive the game through touches and frame steps, and they check each outcome on two
// sides: the game's own record in model and the server's record, read through stored. Popups open
// and close over many frames, so a test waits with WaitShown or WaitNoPopup before its next tap.
class ShopFlowTest : public ::testing::TestWithParam<GameRun::Variant> {
protected:
    // The order matters here. The server has to run before its address and certificate are handed
    // to the client, and the game has to reach the menu before its model is filled in. A fatal
    // failure in here keeps the test body from running.
    void SetUp() override
    {
        const bool web = GetParam() == GameRun::Variant::Web;
        // Keeps the server names and the pictures of the two variants apart, as in
        // web_popup_gold_shop and mobile_popup_gold_shop.
        prefix = web ? "web_" : "mobile_";
        // One server and one player per test: tests of this file may run side by side.
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Gives each test a number of its own, which goes into the server's name and the guest's
        // id. A new test needs an entry here: at() below throws for a name the map does not hold.
        static const std::map<std::string, std::string> players = {{"OutOfMovesBuysFiveMovesRetriesOrGivesTheLevelUp", "1"},
            {"APlayerOutOfLivesBuysThemAndTheLevelEnterPopupComesBack", "2"}, {"TheShopAndItsNoticesAsThePlayerSeesThem", "3"},
            {"EveryBoosterOnSaleIsBoughtWithEnoughGoldAndSendsTheShortToTheGoldShop", "4"},
            {"AMapBarMadeWithGiftsWaitingCountsThem", "5"}, {"TheInboxAcceptsAndDeletesEachEntryForGood", "6"},
            {"TheMapBarsMusicSwitchIsKeptWithThePlayer", "7"}, {"ABoosterBoughtAfterAnotherDevicesPurchaseShowsTheServersBalance", "8"},
            {"EveryMapBarButtonWorksAndStaysWhereItWas", "9"}, {"ALifeGiftTakenAsTheLastLifeArrivesKeepsTheFullSet", "10"}};
        // For a parameterised test the name carries the variant after a slash, so
        // TheShopAndItsNoticesAsThePlayerSeesThem/Web is cut at the slash and finds player 3.
        const std::string player = players.at(test.substr(0, test.find('/')));
        // Friends are social players who list each other: a guest has none.
        social = std::make_unique<servertest::SocialPool>("shop-flow-" + prefix + player);
        // The social pool is made first because its arguments go to the server when the process is
        // set up.
        server = std::make_unique<servertest::ServerProcess>("shop-flow-" + prefix + player, "sqlite", social->Arguments());
        server->Start();
        // The web variant runs in a 760 by 650 window, the mobile one in an upright 640 by 960.
        run = std::make_unique<GameRun>(GetParam(), "android", web ? 760 : 640, web ? 650 : 960);
        // Only the pictures the tests take are drawn.
        undrawn = std::make_unique<zestrel::test::UndrawnFrames>(run->App());
        touches = std::make_unique<SyntheticTouches>(run->App().touchProcessor());
        // Nothing below may touch the model or the popups before the menu stands. If it does not
        // settle within the 900 limit, setup stops here.
        ASSERT_TRUE(run->StepUntil([] { return Settled(ZestrelGame::MENU_PAGE); }, 900));
        // The server is reachable on loopback; no outside probe decides otherwise.
        ZestrelGame::Slots().netStatusMonitor.reset();
        // A player registered on the real server, with the offline catalogue.
        // The inbox's tests need friends, so their player is a social one.
        const bool befriended = player == "5" || player == "6" || player == "10";
        // The guest's id is put together from the test's number and the variant: test 3 asks for
        // -310031 on the web and -310032 on mobile, so the two runs of a test never share a
        // player.
        servertest::DigestClient guest =
            befriended ? social->Take(*server) : servertest::DigestClient::Guest(*server, "-3100" + player + (web ? "1" : "2"));
        // The secret, the certificate and the address are all in place before the Server object is
        // made below, so that its requests can be made as this player and to this server.
        UserSecrets::Set(guest.User(), guest.Secret());
        engine::HttpClient::shared()->setCertificateAuthorities(server->CertificatePath());
        StartParams::RestUrl(server->Url());
        model = GameDates::getInstance();
        zestrel::test::ReturningPlayer(1);
        model->user->user_id = guest.User();
        model->current_user_id = guest.User();
        // Tests count lives from a full set, for example FULL_LIVES - 1 after one lost level, so
        // the start has to be known.
        model->user->life = GameDates::FULL_LIVES;
        model->user->total_lives = GameDates::FULL_LIVES;
        // A catalogue that is already loaded is left as it is; the offline one is read just when
        // there are no consumables.
        if (model->consumables.empty())
            model->ReadOfflineProducts();
        model->server = std::make_shared<Server>(guest.User(), "");
        // A second client with the same user and secret. Through it the tests read and write the
        // player's record directly, past the game, which is what makes the checks on the server's
        // side independent of the game's own sums.
        stored = std::make_unique<servertest::DigestClient>(*server, guest.User(), guest.Secret());
        // The balance the expected sums start from: 50 less 10 for moves leaves 40, and 50 less 45
        // for lives leaves 5.
        SetGold(50);
        run->Step(10);
        popups = ZestrelGame::PopupsManagerInstance();
    }
    // Sets the balance in the game and on the server together, so both sides agree before a
    // purchase. The assertion inside ends just this helper, not the test that called it; the
    // failure is still recorded.
    void SetGold(double gold)
    {
        model->user->currency = gold;
        ASSERT_EQ(stored->Send("PUT", "/v0.3/user/" + model->user->user_id + "/?format=json", {{"ingameMoney", gold}}).status, 200);
    }
    // A social player who lists the player as a friend and whom the player lists back.
    servertest::DigestClient Pal()
    {
        servertest::DigestClient pal = social->Take(*server);
        const std::string me = model->user->user_id;
        // EXPECT is used because the function returns a value, and the ASSERT macros need a void
        // function.
        EXPECT_EQ(pal.Send("PUT", "/v0.3/user/" + pal.User() + "/friends?format=json", nlohmann::json::array({{{"id", me}, {"name", "P"}}})).status, 200);
        // The list grows with each call and is sent whole, so the request for a second pal still
        // names the first.
        listedPals.push_back({{"id", pal.User()}, {"name", "Pal"}});
        EXPECT_EQ(stored->Send("PUT", "/v0.3/user/" + me + "/friends?format=json", listedPals).status, 200);
        return pal;
    }
    // Asks the server anew on each call, so it can be polled until a charge has arrived.
    double ServerGold()
    {
        return stored->Send("GET", "/v0.3/user/" + model->user->user_id + "/?format=json").body["properties"]["ingameMoney"];
    }
    // Taps the middle of the object as it stands on the stage, so the object must be on the stage.
    // The point is worked out once, before the press; the release lands on the same spot even if
    // the press changes the object's size. The step between them lets the game handle the press as
    // a frame of its own.
    void TapOn(const std::shared_ptr<engine::DisplayObject>& object)
    {
        engine::Rectangle box;
        object->getBounds(object->stage(), box);
        touches->press(box.x + box.width / 2, box.y + box.height / 2);
        run->Step();
        touches->release(box.x + box.width / 2, box.y + box.height / 2);
        run->Step();
    }
    // Being visible is not enough for the tap that usually follows, so this also waits for the
    // popup layer to accept touches. It returns false when the limit runs out, which is why
    // callers wrap it in an assertion.
    bool WaitShown(int id)
    {
        return run->StepUntil([&] { return popups->IsPopupCurrentlyVisible(id) && popups->Sprite()->touchable(); }, 6000);
    }
    bool WaitNoPopup()
    {
        return run->StepUntil([&] { return popups->CurrentlyVisiblePopupsCount() == 0; }, 6000);
    }
    // The cast is unchecked, so the id and the type must belong together: asking for
    // LevelEnterPopup with another popup's id would give undefined behaviour.
    template <class T>
    std::shared_ptr<T> Instance(int id)
    {
        return std::static_pointer_cast<T>(popups->GetPopupInstance(id));
    }
    void CloseArrivalPopups()
    {
        // On mobile the player leaves the start page for the map first.
        const auto menu = ZestrelGame::MenuInstance();
        // With no visible main page the player is on the map already, and the tap on the play
        // button is skipped.
        if (menu->GetMainPage() && menu->GetMainPage()->main_visible()) {
            TapOn(menu->GetMainPage()->PlayButton());
            ASSERT_TRUE(run->StepUntil(zestrel::test::MapReady, 900));
        }
        ASSERT_TRUE(run->StepUntil([&] {
            // Hiding is repeated on every check, not done once, because a popup may turn up while
            // the map is still loading. The wait ends when the map has loaded and the game takes
            // touches again.
            popups->HideAllPopups();
            return !MapLoader::MapIsLoading() && ZestrelGame::Instance()->GameCanBeTouchable();
        }));
    }
    // Takes the player from the menu into the open level by the normal way: the enter popup, its
    // play button, the goals message. On return no popup is left and the game accepts touches,
    // which RunOutOfMoves relies on.
    void EnterOpenLevel()
    {
        CloseArrivalPopups();
        ZestrelGame::MenuInstance()->OpenLevelEnterPopup();
        ASSERT_TRUE(WaitShown(PopupId::LEVEL_ENTER_POPUP));
        TapOn(Instance<LevelEnterPopup>(PopupId::LEVEL_ENTER_POPUP)->PlayButton());
        ASSERT_TRUE(WaitShown(PopupId::GOALS_MESSAGE_NOTIFICATION));
        run->Step(20);
        // A touch near the corner of the stage, away from any popup button, sends the goals
        // message off. No step follows the release because WaitNoPopup steps the game itself.
        touches->press(20, 20);
        run->Step();
        touches->release(20, 20);
        ASSERT_TRUE(WaitNoPopup());
        ASSERT_TRUE(run->StepUntil([] { return ZestrelGame::Instance()->GameCanBeTouchable(); }));
    }
    // Sets the count to zero and calls the exit handler directly instead of playing the moves
    // away. A level must be running. The count goes first, so the handler and the notice see a
    // level with no moves left.
    void RunOutOfMoves()
    {
        // Whatever the last end of the moves started (the bought moves arriving) is over.
        run->Step(120);
        ZestrelGame::GamePlayParametersInstance()->MovesLeft(0);
        GamePlay::LevelExitHandlerInstance()->OnMovesRunOutAndGoalsUndone();
        ASSERT_TRUE(WaitShown(PopupId::OUT_OF_MOVES_POPUP));
    }

    // Members are destroyed in reverse order, so the touches and the undrawn frames go before the
    // game they were made from, and the server goes before the social pool it was started with.
    std::unique_ptr<servertest::SocialPool> social;
    std::unique_ptr<servertest::ServerProcess> server;
    nlohmann::json listedPals = nlohmann::json::array();
    std::unique_ptr<servertest::DigestClient> stored;
    std::unique_ptr<GameRun> run;
    std::unique_ptr<zestrel::test::UndrawnFrames> undrawn;
    std::unique_ptr<SyntheticTouches> touches;
    std::shared_ptr<PopupsManager> popups;
    std::shared_ptr<GameDates> model;
    std::string prefix;
};

TEST_P(ShopFlowTest, OutOfMovesBuysFiveMovesRetriesOrGivesTheLevelUp)
{
    // Each choice on the notice reaches the collector once.
    servertest::CollectorProcess collector("shop-flow-" + prefix + "no-moves", "sqlite");
    collector.Start();
    const auto collectorClient = engine::HttpClient::create();
    collectorClient->setCertificateAuthorities(collector.CertificatePath());
    // From here on the game's events go to this test's own collector, with its own client and
    // certificate.
    CollectorLink::SetShared(CollectorLink::Create(collector.Url(), collectorClient));
    // Takes the shared link away on every way out, a failed assertion included. It is declared
    // after the collector and so runs before the collector is destroyed; otherwise the link would
    // outlive the process it talks to.
    struct Unlink {
        ~Unlink() { CollectorLink::SetShared(nullptr); }
    } unlink;
    EnterOpenLevel();
    // Kept to prove later that buying moves and retrying both stay on this level.
    const int level = ZestrelGame::GamePlayParametersInstance()->CurrentLevelNum();
    RunOutOfMoves();
    run->Step(30);
    run->Shot(prefix + "popup_out_of_moves");
    const auto notice = Instance<OutOfMovesNotification>(PopupId::OUT_OF_MOVES_POPUP);
    // Each goal shows its own progress, none of them met yet.
    ASSERT_FALSE(notice->Goals().empty());
    for (const auto& goal : notice->Goals()) {
        EXPECT_FALSE(goal->IsDone());
        // No goal has been worked on yet, so each text must begin with a count of nothing, as in
        // 0/20.
        EXPECT_EQ(goal->Text()->text().substr(0, 2), "0/");
    }
    EXPECT_TRUE(notice->BuyEnabled());
    // The label has to name the price of 10. A button without text gives an empty string here,
    // which fails the check instead of throwing.
    EXPECT_NE(notice->BuyButton()->GetText().value_or("").find("10"), std::string::npos);
    // The score goal's line, its mark beside its text, stands inside the goals' panel.
    {
        // Boxes are measured in the notice's own coordinates, so the comparison does not depend on
        // where the notice stands on the stage or how it is scaled.
        const auto box = [&](const auto& object) {
            engine::Rectangle r;
            object->getBounds(notice.get(), r);
            return r;
        };
        const auto panel = box(notice->GoalsPanel());
        const auto mark = box(notice->ScoreMark());
        const auto text = box(notice->ScoreText());
        for (const engine::Rectangle& part : {mark, text}) {
            EXPECT_GE(part.y, panel.y);
            EXPECT_LE(part.y + part.height, panel.y + panel.height);
        }
        // The middles may differ by up to 3. A mark at y 100 and 30 high has its middle at 115, a
        // text at y 104 and 24 high at 116, and these two count as one line.
        EXPECT_NEAR(mark.y + mark.height / 2, text.y + text.height / 2, 3) << "one line";
        // The mark ends where the text begins; an overlap of up to 2 is allowed.
        EXPECT_LE(mark.x + mark.width, text.x + 2);
    }

    // Buy: the server charges the named balance, the same level goes on with 5 moves.
    TapOn(notice->BuyButton());
    ASSERT_TRUE(WaitNoPopup());
    EXPECT_EQ(ZestrelGame::Instance()->CurrentPage(), ZestrelGame::GAMEPLAY_PAGE);
    EXPECT_EQ(ZestrelGame::GamePlayParametersInstance()->CurrentLevelNum(), level);
    // The count was set to 0 before the notice, so the 5 are exactly the bought moves.
    EXPECT_EQ(ZestrelGame::GamePlayParametersInstance()->MovesLeft(), 5);
    EXPECT_EQ(model->user->currency, 40);
    EXPECT_EQ(ServerGold(), 40);

    // Out again, with too little gold: the gold shop opens over the notice.
    SetGold(5);
    RunOutOfMoves();
    TapOn(Instance<OutOfMovesNotification>(PopupId::OUT_OF_MOVES_POPUP)->BuyButton());
    ASSERT_TRUE(WaitShown(PopupId::BUY_CURRENCY_POPUP));
    run->Step(30);
    run->Shot(prefix + "popup_gold_shop_over_out_of_moves");
    EXPECT_EQ(Instance<BuyCurrencyPopup>(PopupId::BUY_CURRENCY_POPUP)->Rows().size(), 5u);
    EXPECT_TRUE(popups->IsPopupCurrentlyVisible(PopupId::OUT_OF_MOVES_POPUP));
    // Hides the shop alone. The notice underneath must come back ready for touches, with the moves
    // still at 0: leaving the shop grants nothing.
    popups->HidePopup(PopupId::BUY_CURRENCY_POPUP);
    ASSERT_TRUE(WaitShown(PopupId::OUT_OF_MOVES_POPUP));
    EXPECT_EQ(ZestrelGame::GamePlayParametersInstance()->MovesLeft(), 0);

    // Retry: the level is lost and its enter popup comes back for the same level.
    TapOn(Instance<OutOfMovesNotification>(PopupId::OUT_OF_MOVES_POPUP)->RetryButton());
    ASSERT_TRUE(WaitShown(PopupId::LEVEL_ENTER_POPUP));
    EXPECT_EQ(Instance<LevelEnterPopup>(PopupId::LEVEL_ENTER_POPUP)->LevelNumber(), level);
    // Buying moves cost no life. The retry is the first loss of the level and takes one.
    EXPECT_EQ(model->user->life, GameDates::FULL_LIVES - 1);

    // Close: the level is given up and ends with the failed popup.
    TapOn(Instance<LevelEnterPopup>(PopupId::LEVEL_ENTER_POPUP)->PlayButton());
    ASSERT_TRUE(WaitShown(PopupId::GOALS_MESSAGE_NOTIFICATION));
    popups->HideAllPopups();
    ASSERT_TRUE(WaitNoPopup());
    ASSERT_TRUE(run->StepUntil([] { return ZestrelGame::Instance()->GameCanBeTouchable(); }));
    RunOutOfMoves();
    TapOn(Instance<OutOfMovesNotification>(PopupId::OUT_OF_MOVES_POPUP)->CloseButton());
    ASSERT_TRUE(WaitShown(PopupId::LEVEL_FAILED_POPUP));
    // Giving up is the second loss, so two lives are gone from the full set.
    EXPECT_EQ(model->user->life, GameDates::FULL_LIVES - 2);

    // After that give-up the player tries again, and the next notice starts afresh: bought
    // moves play on.
    TapOn(Instance<LevelFailedPopup>(PopupId::LEVEL_FAILED_POPUP)->RetryButton());
    ASSERT_TRUE(WaitShown(PopupId::LEVEL_ENTER_POPUP));
    TapOn(Instance<LevelEnterPopup>(PopupId::LEVEL_ENTER_POPUP)->PlayButton());
    ASSERT_TRUE(WaitShown(PopupId::GOALS_MESSAGE_NOTIFICATION));
    popups->HideAllPopups();
    ASSERT_TRUE(WaitNoPopup());
    ASSERT_TRUE(run->StepUntil([] { return ZestrelGame::Instance()->GameCanBeTouchable(); }));
    // The balance was still 5 from the failed purchase, so it is raised again to afford the moves.
    SetGold(50);
    RunOutOfMoves();
    TapOn(Instance<OutOfMovesNotification>(PopupId::OUT_OF_MOVES_POPUP)->BuyButton());
    ASSERT_TRUE(WaitNoPopup());
    EXPECT_EQ(ZestrelGame::Instance()->CurrentPage(), ZestrelGame::GAMEPLAY_PAGE);
    EXPECT_EQ(ZestrelGame::GamePlayParametersInstance()->MovesLeft(), 5);
    EXPECT_FALSE(popups->IsPopupCurrentlyVisible(PopupId::LEVEL_FAILED_POPUP)) << "the level goes on";
    EXPECT_EQ(model->user->currency, 40);

    // Events are sent on in the background. Reading the collector before the queue is empty could
    // miss the last choice.
    ASSERT_TRUE(run->StepUntil([] { return CollectorLink::Shared()->Pending() == 0; }, 1200));
    std::vector<std::string> choices;
    for (const auto& event : collector.Events())
        if (event["n"] == "NoMoreMoves")
            choices.push_back(event["st1"]);
    // The notice was tapped five times but four choices are expected: the buy with too little gold
    // led to the shop and counts as none. The rest follow the test in order: bought, retried,
    // closed, bought.
    EXPECT_EQ(choices, (std::vector<std::string>{"Play", "Retry", "Not", "Play"}));
}

// A bar made while gifts wait shows their count without the inbox being opened first.
TEST_P(ShopFlowTest, AMapBarMadeWithGiftsWaitingCountsThem)
{
    servertest::DigestClient pal = Pal();
    const std::string palPath = "/v0.3/user/" + pal.User() + "/";
    ASSERT_EQ(pal.Send("PUT", palPath + "gifts?format=json",
                      nlohmann::json::array({{{"toUserId", model->user->user_id}, {"type", "LIFE"}, {"value", "1"}}}))
                  .status,
        200);
    // The game's lists and counters are emptied first, so a count of 1 can come just from what the
    // new bar asks the server for.
    model->inbox_gifts.clear();
    model->inbox_requests.clear();
    MapPlayerData::inbox_gifts = MapPlayerData::inbox_requests = 0;
    // The two classes are unrelated shared pointers to the compiler, so each branch is cast to the
    // common base to give the conditional one type. The bar is an extra one, made beside the one
    // the map page holds.
    const std::shared_ptr<UserInterface> bar = GetParam() == GameRun::Variant::Web
        ? std::static_pointer_cast<UserInterface>(std::make_shared<WebUserInterface>())
        : std::static_pointer_cast<UserInterface>(MobileUserInterface::Create());
    ASSERT_TRUE(run->StepUntil([] { return UserInterface::InboxCount() == 1; }, 600)) << "the bar never counted the gift";
    EXPECT_EQ(model->inbox_gifts.size(), 1u);
    bar->Delete();
}

TEST_P(ShopFlowTest, APlayerOutOfLivesBuysThemAndTheLevelEnterPopupComesBack)
{
    CloseArrivalPopups();
    // Out of lives with the refill period just begun, so the lives clock gives none back.
    model->user->life = 0;
    model->user->time_act = model->LivesClock();
    ZestrelGame::MenuInstance()->OpenLevelEnterPopup();
    ASSERT_TRUE(WaitShown(PopupId::LEVEL_ENTER_POPUP));
    TapOn(Instance<LevelEnterPopup>(PopupId::LEVEL_ENTER_POPUP)->PlayButton());
    ASSERT_TRUE(WaitShown(PopupId::BUY_LIFE_POPUP));
    run->Step(30);
    run->Shot(prefix + "popup_buy_life");
    const auto buyLife = Instance<BuyLifePopup>(PopupId::BUY_LIFE_POPUP);
    // The popup was reached by pressing play without lives, so it remembers that the level's enter
    // popup should follow the purchase.
    EXPECT_TRUE(buyLife->ShowEnterLevel());

    TapOn(buyLife->BuyButton());
    ASSERT_TRUE(WaitShown(PopupId::LEVEL_ENTER_POPUP));
    // The purchase leads back to the enter popup, not straight into the level; the player still
    // has to press play.
    EXPECT_EQ(ZestrelGame::Instance()->CurrentPage(), ZestrelGame::MENU_PAGE);
    EXPECT_EQ(model->user->life, GameDates::FULL_LIVES);
    // A full set of lives costs 45, which leaves 5 of the 50.
    EXPECT_EQ(model->user->currency, 5);
    EXPECT_EQ(ZestrelGame::MenuInstance()->GetMapPage()->MapUserInterfaceInstance()->GoldShown(), "5")
        << "the map bar shows what is left";
    // The game's own balance may change before the server has booked the charge, so the server is
    // polled instead of asked once.
    EXPECT_TRUE(testsupport::pollUntil([this] { return ServerGold() == 5; }, 5));

    // Opened later from the map bar, the popup leads to no level: a purchase queues nothing.
    popups->HideAllPopups();
    ASSERT_TRUE(WaitNoPopup());
    SetGold(50);
    model->user->life = 0;
    popups->ShowPopup(PopupId::BUY_LIFE_POPUP);
    ASSERT_TRUE(WaitShown(PopupId::BUY_LIFE_POPUP));
    // buyLife still points to the popup from the first opening. The flag was true then and must be
    // false now, so a new opening without arguments has to reset it.
    EXPECT_FALSE(buyLife->ShowEnterLevel());
    TapOn(buyLife->BuyButton());
    ASSERT_TRUE(WaitNoPopup());
    // That something does not appear cannot be waited for, so the game runs on for 60 steps to
    // give a queued popup its chance before the check.
    run->Step(60);
    EXPECT_FALSE(popups->IsPopupCurrentlyVisible(PopupId::LEVEL_ENTER_POPUP));
    EXPECT_EQ(model->user->life, GameDates::FULL_LIVES);
}

TEST_P(ShopFlowTest, TheShopAndItsNoticesAsThePlayerSeesThem)
{
    CloseArrivalPopups();
    popups->ShowPopup(PopupId::BUY_CURRENCY_POPUP);
    ASSERT_TRUE(WaitShown(PopupId::BUY_CURRENCY_POPUP));
    run->Step(20);
    run->Shot(prefix + "popup_gold_shop");
    // The whole list is compared, so a missing, added or reordered pack fails the test.
    EXPECT_EQ(Instance<BuyCurrencyPopup>(PopupId::BUY_CURRENCY_POPUP)->Rows(),
        (std::vector<std::string>{"gold_pack_10", "gold_pack_55", "gold_pack_115", "gold_pack_240", "gold_pack_650"}));
    popups->HideAllPopups();
    ASSERT_TRUE(WaitNoPopup());

    for (const char* booster : {"butterflyNet", "rake"}) {
        SCOPED_TRACE(booster);
        // The callback holds a reference to this local. The popup is bought from and gone before
        // the pass ends, so the reference is not used after the variable.
        bool called = false;
        popups->ShowPopup(PopupId::BUY_BOOSTER_POPUP,
            PopupArgs{{"booster_id", booster}}.SetFunction("booster_callback", [&called] { called = true; }));
        ASSERT_TRUE(WaitShown(PopupId::BUY_BOOSTER_POPUP));
        run->Step(20);
        run->Shot(prefix + "popup_buy_booster_" + booster);
        // The text under the picture says what the booster does, not its name again.
        const auto shown = Instance<BuyBoosterPopup>(PopupId::BUY_BOOSTER_POPUP);
        EXPECT_NE(shown->Description()->text(), shown->Title()->text());
        // A description that merely repeated the name could still differ in a letter, so it must
        // also be longer than the title.
        EXPECT_GT(shown->Description()->text().size(), shown->Title()->text().size());
        const auto popup = Instance<BuyBoosterPopup>(PopupId::BUY_BOOSTER_POPUP);
        EXPECT_EQ(popup->Title()->text(), model->getBooster(booster)->title);
        TapOn(popup->BuyButton());
        ASSERT_TRUE(WaitNoPopup());
        EXPECT_TRUE(called);
    }
    // 50 less the net's 10 and the rake's 30, on both sides; the stock holds both.
    EXPECT_EQ(model->user->currency, 10);
    EXPECT_EQ(ServerGold(), 10);
    ASSERT_EQ(model->bought_boosters.size(), 2u);
    // The rake is bought second and so stands at index 1. One purchase of it is stored as an entry
    // with a quantity of 3, not as three entries.
    EXPECT_EQ(model->bought_boosters[1].id, "rake");
    EXPECT_EQ(model->bought_boosters[1].quantity, 3);

    // Both notices are read through their common type, FailureNotice, and a tap on the single
    // button must close each of them.
    for (const int id : {PopupId::PURCHASE_FAILED_POPUP, PopupId::NO_CONNECTION_POPUP}) {
        popups->ShowPopup(id);
        ASSERT_TRUE(WaitShown(id));
        run->Step(20);
        run->Shot(prefix + (id == PopupId::PURCHASE_FAILED_POPUP ? "popup_purchase_failed" : "popup_no_connection"));
        TapOn(Instance<FailureNotice>(id)->Button());
        ASSERT_TRUE(WaitNoPopup());
    }
}

TEST_P(ShopFlowTest, EveryBoosterOnSaleIsBoughtWithEnoughGoldAndSendsTheShortToTheGoldShop)
{
    CloseArrivalPopups();
    ASSERT_FALSE(model->boosters.empty());
    // The loop runs over a copy, so booster stays valid whatever a purchase does to the model's
    // own list.
    for (const Booster& booster : std::vector<Booster>(model->boosters)) {
        SCOPED_TRACE(booster.prod_id);
        ASSERT_EQ(booster.currency, "currency") << "sold for gold";
        // The price is kept as text. Text that is no number turns into 0 here and is caught by the
        // next assertion.
        const double price = std::strtod(booster.price.c_str(), nullptr);
        ASSERT_GT(price, 0);
        // Counts stock entries with this id and this quantity. A purchase is expected to add one
        // such entry, so the count rises by one.
        const auto stock = [&] {
            return std::count_if(model->bought_boosters.begin(), model->bought_boosters.end(),
                [&](const auto& entry) { return entry.id == booster.prod_id && entry.quantity == booster.quantity; });
        };
        const auto before = stock();
        // Gold of exactly the price is enough; one less sends the player to the gold shop.
        for (const bool enough : {true, false}) {
            SCOPED_TRACE(enough ? "exactly the price" : "one gold short");
            const double gold = enough ? price : price - 1;
            SetGold(gold);
            int called = 0;
            popups->ShowPopup(PopupId::BUY_BOOSTER_POPUP,
                PopupArgs{{"booster_id", booster.prod_id}}.SetFunction("booster_callback", [&called] { ++called; }));
            ASSERT_TRUE(WaitShown(PopupId::BUY_BOOSTER_POPUP));
            TapOn(Instance<BuyBoosterPopup>(PopupId::BUY_BOOSTER_POPUP)->BuyButton());
            if (enough) {
                ASSERT_TRUE(WaitNoPopup());
                EXPECT_EQ(called, 1);
                EXPECT_EQ(stock(), before + 1);
                EXPECT_EQ(model->user->currency, 0);
                EXPECT_EQ(ServerGold(), 0) << "the server charged the price";
                continue;
            }
            ASSERT_TRUE(WaitShown(PopupId::BUY_CURRENCY_POPUP));
            EXPECT_TRUE(popups->IsPopupCurrentlyVisible(PopupId::BUY_BOOSTER_POPUP)) << "the booster waits below";
            EXPECT_EQ(called, 0);
            EXPECT_EQ(stock(), before + 1);
            EXPECT_EQ(model->user->currency, gold);
            // Gives a charge that was wrongly sent the time to reach the server before its balance
            // is read.
            run->Step(60);
            EXPECT_EQ(ServerGold(), gold) << "nothing charged";
            popups->HideAllPopups();
            ASSERT_TRUE(WaitNoPopup());
        }
    }
}

// Another tab or device of the player bought gold after this one loaded: a booster bought
// here is charged from the server's balance, and this device then shows what the server holds,
// not its own stale sum.
TEST_P(ShopFlowTest, ABoosterBoughtAfterAnotherDevicesPurchaseShowsTheServersBalance)
{
    CloseArrivalPopups();
    ASSERT_FALSE(model->boosters.empty());
    const Booster booster = model->boosters.front();
    const double price = std::strtod(booster.price.c_str(), nullptr);
    SetGold(50);
    // Raises the balance on the server alone, so the game still believes in 50. With a price of 10
    // the stale sum would be 40, while the right balance is 95.
    ASSERT_EQ(stored->Send("PUT", "/v0.3/user/" + model->user->user_id + "/?format=json", {{"ingameMoney", 105}}).status, 200);
    popups->ShowPopup(PopupId::BUY_BOOSTER_POPUP, PopupArgs{{"booster_id", booster.prod_id}});
    ASSERT_TRUE(WaitShown(PopupId::BUY_BOOSTER_POPUP));
    TapOn(Instance<BuyBoosterPopup>(PopupId::BUY_BOOSTER_POPUP)->BuyButton());
    ASSERT_TRUE(WaitNoPopup());
    ASSERT_TRUE(run->StepUntil([&] { return model->user->currency == 105 - price; }, 300))
        << "shown " << model->user->currency << ", the server holds " << ServerGold();
    EXPECT_EQ(ServerGold(), 105 - price);
    // The cast to a whole number makes the text 95 and not 95.000000, as the bar shows it.
    EXPECT_EQ(ZestrelGame::MenuInstance()->GetMapPage()->MapUserInterfaceInstance()->GoldShown(),
        std::to_string(static_cast<int>(105 - price)));
}

// A named part of the popup, at any depth.
std::shared_ptr<engine::DisplayObject> FindNamed(const std::shared_ptr<engine::DisplayObject>& object, const std::string& name)
{
    // The search goes depth first and checks an object before its children, so the first match
    // wins. Nothing found gives a null pointer, which the callers have to check before they use
    // it.
    if (object->name() == name)
        return object;
    if (const auto container = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(object))
        for (int i = 0; i < container->numChildren(); ++i)
            if (auto found = FindNamed(container->getChildAt(i), name))
                return found;
    return nullptr;
}

// The inbox as the player meets it: coin shares are not listed or counted, a life taken with
// full lives keeps them at the full set, and a crossed-out gift or request is gone for good.
TEST_P(ShopFlowTest, TheInboxAcceptsAndDeletesEachEntryForGood)
{
    CloseArrivalPopups();
    const std::string me = model->user->user_id;
    std::vector<servertest::DigestClient> pals;
    // The loop just makes two passes. Each adds a pal and one life gift from that pal, so the two
    // gifts can later be told apart by their sender.
    for (const char* suffix : {"7", "8"}) {
        (void)suffix;
        pals.push_back(Pal());
        const std::string path = "/v0.3/user/" + pals.back().User() + "/";
        ASSERT_EQ(pals.back().Send("PUT", path + "gifts?format=json",
                              nlohmann::json::array({{{"toUserId", me}, {"type", "LIFE"}, {"value", "1"}}}))
                      .status,
            200);
    }
    const std::string first = "/v0.3/user/" + pals[0].User() + "/";
    // Together with the two life gifts this makes four things sent, of which three count: the coin
    // share is left out.
    ASSERT_EQ(pals[0].Send("PUT", first + "gifts?format=json", nlohmann::json::array({{{"toUserId", me}, {"type", "COINS"}, {"value", "1"}}})).status, 200);
    ASSERT_EQ(pals[0].Send("PUT", first + "requests?format=json", nlohmann::json::array({{{"toUserId", me}, {"type", "LIFE"}}})).status, 200);

    const std::shared_ptr<UserInterface> bar = GetParam() == GameRun::Variant::Web
        ? std::static_pointer_cast<UserInterface>(std::make_shared<WebUserInterface>())
        : std::static_pointer_cast<UserInterface>(MobileUserInterface::Create());
    ASSERT_TRUE(run->StepUntil([] { return UserInterface::InboxCount() == 3; }, 600))
        << "two lives and a request; the coin share is no entry (counted " << UserInterface::InboxCount() << ")";
    bar->Delete();

    popups->ShowPopup(PopupId::INBOX_POPUP);
    ASSERT_TRUE(WaitShown(PopupId::INBOX_POPUP));
    const auto inbox = Instance<InboxPopup>(PopupId::INBOX_POPUP);
    // The entries may come in after the popup shows, so their arrival is waited for separately.
    ASSERT_TRUE(run->StepUntil([&] { return inbox->Messages().size() == 3; }, 600));
    run->Step(30);
    run->Shot(prefix + "popup_inbox_gifts_and_request");
    std::string lifeFromFirst, lifeFromSecond, request;
    // The entries are sorted by type and sender, not by position, so the test does not depend on
    // the order in which the inbox lists them.
    for (const auto& message : inbox->Messages()) {
        EXPECT_NE(message.message_subject, "coins");
        if (message.message_type == "request")
            request = message.id;
        else
            (message.uid == pals[0].User() ? lifeFromFirst : lifeFromSecond) = message.id;
    }
    ASSERT_FALSE(lifeFromFirst.empty());
    ASSERT_FALSE(lifeFromSecond.empty());
    ASSERT_FALSE(request.empty());

    // Full lives (the inbox opened with them): a life gift waits, its button saying the lives
    // are full; a tap takes nothing.
    ASSERT_EQ(model->user->life, model->user->total_lives);
    // The cross carries the message's id as its name, and the accept button stands two places
    // before it among the row's children. A child added to or taken from the row between them
    // breaks this lookup.
    const auto acceptOf = [&](const std::string& id) {
        const auto cross = FindNamed(inbox, id);
        EXPECT_TRUE(cross);
        const auto row = cross->parent();
        return row->getChildAt(row->getChildIndex(cross) - 2);
    };
    EXPECT_FALSE(acceptOf(lifeFromFirst)->touchable());
    TapOn(acceptOf(lifeFromFirst));
    // Waits until no request is under way, so that an accept sent by mistake would have reached
    // the server before the lives are compared.
    ASSERT_TRUE(run->StepUntil([] { return engine::HttpClient::pendingEverywhere() == 0; }, 600));
    run->Step(10);
    EXPECT_EQ(model->user->life, model->user->total_lives);
    const auto serverLives = [&] { return stored->Send("GET", "/v0.3/user/" + me + "/?format=json").body["properties"]["lives"]; };
    EXPECT_EQ(serverLives(), model->user->total_lives);
    // The cross deletes a gift as a gift and a request as a request.
    TapOn(FindNamed(inbox, lifeFromSecond));
    TapOn(FindNamed(inbox, request));
    // Lets the two deletions be sent before the inbox is closed.
    run->Step(60);
    popups->HideAllPopups();
    ASSERT_TRUE(WaitNoPopup());
    const auto reopen = [&] {
        popups->ShowPopup(PopupId::INBOX_POPUP);
        EXPECT_TRUE(WaitShown(PopupId::INBOX_POPUP));
        run->Step(120);
    };

    // A life down, the kept gift is there still, and taken it gives the life back.
    model->user->life = model->user->total_lives - 1;
    model->user->time_act = model->LivesClock(); // the refill has just begun
    reopen();
    // The poll steps the game on each try, because the answer can only be taken in while frames
    // run. Of the three entries two were crossed out, so one remains.
    ASSERT_TRUE(testsupport::pollUntil([&] {
        run->Step();
        return inbox->Messages().size() == 1;
    }, 10)) << inbox->Messages().size() << " entries";
    ASSERT_EQ(inbox->Messages()[0].id, lifeFromFirst) << "the waiting gift was kept";
    run->Shot(prefix + "popup_inbox_kept_gift");
    TapOn(acceptOf(lifeFromFirst));
    ASSERT_TRUE(run->StepUntil([&] { return model->user->life == model->user->total_lives; }, 600));
    // The game's own count is checked first and the server's after it, since the save may arrive
    // later.
    EXPECT_TRUE(testsupport::pollUntil([&] { return serverLives() == model->user->total_lives; }, 10));
    run->Step(60);
    popups->HideAllPopups();
    ASSERT_TRUE(WaitNoPopup());

    reopen();
    EXPECT_TRUE(testsupport::pollUntil([&] {
        run->Step();
        // The last gift is taken and the coin share is never listed, so the list must be empty and
        // the text for an empty inbox must stand in its place.
        return inbox->Messages().empty() && inbox->EmptyTextShown();
    }, 10)) << "an inbox of one coin share is empty; " << inbox->Messages().size() << " came back";
    run->Shot(prefix + "popup_inbox_empty");
}

// A life gift taken in the very moment the refill brings the last missing life: the lives
// stay at the full set, in the record, in what is saved and on the bar.
TEST_P(ShopFlowTest, ALifeGiftTakenAsTheLastLifeArrivesKeepsTheFullSet)
{
    CloseArrivalPopups();
    const std::string me = model->user->user_id;
    servertest::DigestClient pal = Pal();
    const std::string palPath = "/v0.3/user/" + pal.User() + "/";
    ASSERT_EQ(pal.Send("PUT", palPath + "gifts?format=json",
                  nlohmann::json::array({{{"toUserId", me}, {"type", "LIFE"}, {"value", "1"}}}))
                  .status,
        200);
    // The lives clock holds still, a second short of the last missing life.
    double steady = DeviceClock::SteadySeconds();
    DeviceClock::SetSteadySource([&steady] { return steady; });
    // Puts the real clock back on every way out. It is declared after steady and so runs first,
    // before the variable the clock reads from is gone.
    struct Restore {
        ~Restore() { DeviceClock::SetSteadySource(nullptr); }
    } restore;
    const int full = model->user->total_lives;
    model->user->life = full - 1;
    // Puts the start of the refill one second less than a full period back. For a period of P
    // seconds, P - 1 have passed now, and P + 1 will have passed after the jump of 2 below.
    model->user->time_act = model->LivesClock() - LifeTimer::REFILL_SECONDS + 1;
    popups->ShowPopup(PopupId::INBOX_POPUP);
    ASSERT_TRUE(WaitShown(PopupId::INBOX_POPUP));
    const auto inbox = Instance<InboxPopup>(PopupId::INBOX_POPUP);
    ASSERT_TRUE(run->StepUntil([&] { return inbox->Messages().size() == 1; }, 600));
    ASSERT_EQ(model->user->life, full - 1) << "the refill is a second short";
    const std::string gift = inbox->Messages()[0].id;
    const auto cross = FindNamed(inbox, gift);
    ASSERT_TRUE(cross);
    const auto accept = cross->parent()->getChildAt(cross->parent()->getChildIndex(cross) - 2);
    ASSERT_TRUE(accept->touchable()) << "a life short, the gift can be taken";

    // Press and release are written out instead of using TapOn, because TapOn steps the game after
    // the release, and the refill has to come before that step.
    engine::Rectangle box;
    accept->getBounds(accept->stage(), box);
    touches->press(box.x + box.width / 2, box.y + box.height / 2);
    run->Step();
    // Cleared just before the release, so whatever savedLives finds was written because of the
    // gift or the refill.
    model->level_writes.clear();
    touches->release(box.x + box.width / 2, box.y + box.height / 2);
    // No step has run since the release, so the gift must leave the list within the touch itself.
    ASSERT_TRUE(inbox->Messages().empty()) << "the tap took the gift";
    // The refill's last life comes in the same moment, before the server's answer.
    steady += 2;
    // A step of no length makes the timer read the moved clock at once, without running a frame in
    // which the server's answer could come in.
    model->LifeTimerInstance()->advanceTime(0);
    ASSERT_EQ(model->user->life, full);
    // Gives the lives from the first write of that kind, or -1 while there is none; a real count
    // is never negative, so the wait below can tell them apart.
    const auto savedLives = [&] {
        for (const auto& write : model->level_writes)
            if (write["kind"] == "lives")
                return write["lives"].get<int>();
        return -1;
    };
    ASSERT_TRUE(run->StepUntil([&] { return savedLives() != -1; }, 600)) << "the server never took the gift";
    // The refill has already filled the set, so adding the gift on top would save full + 1.
    EXPECT_EQ(savedLives(), full) << "the lives saved";
    EXPECT_EQ(model->user->life, full);
    run->Step(2);
    popups->HideAllPopups();
    ASSERT_TRUE(WaitNoPopup());
    const auto bar = ZestrelGame::MenuInstance()->GetMapPage()->MapUserInterfaceInstance();
    // The mobile bar shows lives as a picture with the number in its name, the web bar as text, so
    // each is compared in its own form.
    if (const auto mobile = std::dynamic_pointer_cast<MobileUserInterface>(bar))
        EXPECT_EQ(mobile->LivesTexture(), "map_ui_numbers_" + std::to_string(full)) << "the lives the bar shows";
    else
        EXPECT_EQ(std::dynamic_pointer_cast<WebUserInterface>(bar)->LivesShown(), std::to_string(full)) << "the lives the bar shows";
    run->Shot(prefix + "map_bar_gift_with_the_last_life");
}

// The map bar's music switch is kept in the player's record, here and on the server, so the
// next start or reload plays as he left it.
TEST_P(ShopFlowTest, TheMapBarsMusicSwitchIsKeptWithThePlayer)
{
    CloseArrivalPopups();
    const auto bar = ZestrelGame::MenuInstance()->GetMapPage()->MapUserInterfaceInstance();
    std::shared_ptr<SimpleButton> musicOn, musicOff;
    if (const auto mobile = std::dynamic_pointer_cast<MobileUserInterface>(bar)) {
        // The gear folds the switches out.
        TapOn(mobile->SettingsButton());
        // The switches must have finished folding out before they are used, so the wait asks for
        // the final state and for no transition still running.
        ASSERT_TRUE(run->StepUntil([&] { return mobile->buttons_state == "out" && mobile->transition.empty(); }, 120));
        musicOn = mobile->MusicOnButton();
        musicOff = mobile->MusicOffButton();
    } else {
        musicOn = std::dynamic_pointer_cast<WebUserInterface>(bar)->MusicOnButton();
        musicOff = std::dynamic_pointer_cast<WebUserInterface>(bar)->MusicOffButton();
    }
    ASSERT_TRUE(musicOn && musicOff);
    const bool playing = ZestrelGame::SoundsManagerInstance()->MusicEnabled();
    // The two buttons share one switch: the on button is shown while music plays, and a tap on it
    // turns the music off.
    ASSERT_EQ(musicOn->visible(), playing);
    const auto serverMusic = [&] {
        return stored->Send("GET", "/v0.3/user/" + model->user->user_id + "/?format=json").body["properties"]["music"];
    };
    // The record says what plays, as after a load; so only a save can change it.
    const int held = playing ? 1 : 0;
    model->user->music = held;
    ASSERT_EQ(stored->Send("PUT", "/v0.3/user/" + model->user->user_id + "/?format=json", {{"music", held}}).status, 200);
    ASSERT_EQ(serverMusic(), held);
    run->Shot(prefix + "map_bar_switches");
    // One tap turns it over, the next turns it back; each is kept at once.
    for (const int wanted : {1 - held, held}) {
        const bool on = wanted == 1;
        ASSERT_TRUE((on ? musicOff : musicOn)->visible()) << "the switch shows the way music stands";
        TapOn(on ? musicOff : musicOn);
        EXPECT_EQ(ZestrelGame::SoundsManagerInstance()->MusicEnabled(), on);
        EXPECT_EQ(model->user->music, wanted) << "the player's record keeps the switch";
        // The server is asked repeatedly while the game is stepped, since the save is sent by the
        // running game.
        EXPECT_TRUE(testsupport::pollUntil([&] {
            run->Step();
            return serverMusic() == wanted;
        }, 10)) << "the server keeps the switch";
    }
}

// Every button of the map bar does its work where the player first found it, and none of
// them has moved by a pixel after any of the taps: a press must not leave a button elsewhere.
TEST_P(ShopFlowTest, EveryMapBarButtonWorksAndStaysWhereItWas)
{
    CloseArrivalPopups();
    // A social player a life short, so the + life button and the social buttons show.
    const std::string guestId = model->user->user_id;
    // The new id lacks the leading minus of the fixture's guests. It is changed in the game alone
    // and put back at the end of the test.
    model->user->user_id = "31007";
    model->user->life = model->user->total_lives - 1;
    model->user->time_act = model->LivesClock();
    const auto bar = ZestrelGame::MenuInstance()->GetMapPage()->MapUserInterfaceInstance();
    // The fields were set directly on the model, so the bar is told to show the buttons and the
    // lives anew before any place is measured.
    bar->UpdateButtons();
    bar->updateLife();
    // Pairs a button with the condition that proves its tap had an effect, so one loop can handle
    // popups, switches and the gear alike.
    struct Press {
        std::shared_ptr<SimpleButton> button;
        std::function<bool()> done;
    };
    // The inner function takes a copy of id, because it runs long after this call has returned.
    const auto opens = [&](int id) { return [this, id] { return popups->IsPopupCurrentlyVisible(id) && popups->Sprite()->touchable(); }; };
    std::vector<Press> presses;
    std::vector<std::shared_ptr<SimpleButton>> buttons;
    const auto mobile = std::dynamic_pointer_cast<MobileUserInterface>(bar);
    const auto web = std::dynamic_pointer_cast<WebUserInterface>(bar);
    if (mobile)
        buttons = mobile->StripButtons();
    else {
        ASSERT_TRUE(web);
        // + gold, + life, invite, inbox, after the four switches.
        buttons.assign(web->HintedButtons().begin() + 4, web->HintedButtons().end());
    }
    ASSERT_EQ(buttons.size(), 4u);
    // The two bars order their first buttons differently: life before gold on mobile, gold before
    // life on the web. This list has to follow the order of buttons above.
    const int popupOf[] = {mobile ? PopupId::BUY_LIFE_POPUP : PopupId::BUY_CURRENCY_POPUP,
        mobile ? PopupId::BUY_CURRENCY_POPUP : PopupId::BUY_LIFE_POPUP, PopupId::INVITE_POPUP, PopupId::INBOX_POPUP};
    for (std::size_t i = 0; i < buttons.size(); ++i)
        presses.push_back({buttons[i], opens(popupOf[i])});
    const auto sounds = ZestrelGame::SoundsManagerInstance();
    if (mobile) {
        presses.push_back({mobile->SettingsButton(), [mobile] { return mobile->buttons_state == "out" && mobile->transition.empty(); }});
    } else {
        // The state is read before any tap and copied into each condition, which is met once the
        // state has turned over. It also picks the button of each pair that is shown: index 0 or 1
        // for music, 2 or 3 for effects.
        const bool music = sounds->MusicEnabled(), effects = sounds->SFXEnabled();
        const auto& hinted = web->HintedButtons();
        presses.push_back({hinted[music ? 0 : 1], [sounds, music] { return sounds->MusicEnabled() != music; }});
        presses.push_back({hinted[effects ? 2 : 3], [sounds, effects] { return sounds->SFXEnabled() != effects; }});
    }
    // Where each button shows on the stage, in pixels.
    const auto placeOf = [](const std::shared_ptr<SimpleButton>& button) {
        engine::Rectangle box;
        button->getBounds(button->stage(), box);
        return box;
    };
    std::vector<engine::Rectangle> places;
    for (const Press& press : presses) {
        // Every button must be on show and on the stage, since its place is measured there.
        ASSERT_TRUE(press.button && press.button->visible() && press.button->stage());
        places.push_back(placeOf(press.button));
    }
    // The comparison is exact, with no tolerance for rounding. It is used as a wait condition, so
    // a button may still change for a moment after the press as long as it returns.
    const auto allInPlace = [&] {
        for (std::size_t i = 0; i < presses.size(); ++i) {
            const engine::Rectangle now = placeOf(presses[i].button);
            if (now.x != places[i].x || now.y != places[i].y || now.width != places[i].width || now.height != places[i].height)
                return false;
        }
        return true;
    };
    // The taps go to the places recorded at the start, not to where the buttons stand now. A
    // button shifted by an earlier tap would be missed and its condition would not be met.
    for (std::size_t i = 0; i < presses.size(); ++i) {
        const float x = places[i].x + places[i].width / 2, y = places[i].y + places[i].height / 2;
        touches->press(x, y);
        run->Step();
        touches->release(x, y);
        EXPECT_TRUE(run->StepUntil(presses[i].done, 600)) << "button " << i << " did nothing where it was";
        // Clears whatever the tap opened, so that no popup covers the next button. After a switch
        // there is nothing to hide and the wait ends at once.
        popups->HideAllPopups();
        ASSERT_TRUE(WaitNoPopup());
        EXPECT_TRUE(run->StepUntil(allInPlace, 120)) << "a button moved after the tap on button " << i;
    }
    run->Shot(prefix + "map_bar_after_every_button");
    model->user->user_id = guestId;
}

// The names given here become the part after the slash in each test's name, which SetUp cuts off
// to find the player's number.
INSTANTIATE_TEST_SUITE_P(Variants, ShopFlowTest, ::testing::Values(GameRun::Variant::Mobile, GameRun::Variant::Web),
    [](const auto& info) { return info.param == GameRun::Variant::Mobile ? "Mobile" : "Web"; });

} // namespace
