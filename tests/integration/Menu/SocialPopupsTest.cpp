// The friend beaten, friend passed and inbox popups over the live map, in both variants:
// their own classes, filled from the player's records, and what their buttons send.
#include "levelplay/GameRun.h"
#include "MapRun.h"

#include "Common/GameOptions/MenuParameters.h"
#include "Common/PopupLibrary/FriendBeatenParams.h"
#include "Common/PopupLibrary/FriendPassedParams.h"
#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupLibrary/Social/FriendBeatenPopup.h"
#include "Common/PopupLibrary/Social/FriendPassedPopup.h"
#include "Common/PopupLibrary/Social/InboxPopup.h"
#include "Menu/MainPage.h"
#include "Menu/MapPage.h"
#include "Menu/MapPage/UserInterface/MobileUserInterface.h"
#include "Menu/MapPage/UserInterface/WebUserInterface.h"
#include "Menu/Menu.h"
#include "Menu/MapPlayerData.h"
#include "Model/GameDates.h"
#include "Server/facebook/IFacebook.h"
#include "ZestrelGame.h"
#include "Common/PopupsBase/SimpleButton.h"
#include "engine/text/TextField.h"

#include <gtest/gtest.h>

namespace {

using zestrel::test::GameRun;

// The name goes into both the screenshot names and the test's name suffix, so it has to be unique
// and made of letters, digits or underscores, as GoogleTest demands of parameter names.
struct Screen {
    const char* name;
    GameRun::Variant variant;
};

class SocialPopupsTest : public ::testing::TestWithParam<Screen> {};

// One game run carries every stage, and the stages share the same model: the friends set near the
// start are looked up again by the passed popup, and each popup is hidden before the next one
// opens.
TEST_P(SocialPopupsTest, FriendPopupsAndTheInboxShowThePlayersFriends)
{
    const Screen& screen = GetParam();
    // These values are static, so they would outlive one variant's run in the same process; they
    // are reset before the game starts.
    MapPlayerData::Reset();
    GameRun run(screen.variant, "android", 640, 960);
    // With open level 4, ReturningPlayer sets the user's level to 3 and gives levels 1 to 3 three
    // stars, so the level 3 named by both friend popups below is one already passed. It also
    // clears the server, which keeps changes on the device.
    ASSERT_TRUE(zestrel::test::EnterTheMap(run, screen.variant, 4));
    const auto popups = ZestrelGame::PopupsManagerInstance();
    auto& model = *GameDates::getInstance();
    model.user->name = "Robin";
    model.friends = {{"1001", "Ann", 0, 3}, {"1002", "Bob", 0, 3}, {"1003", "Cleo", 0, 2}};
    model.friends_loaded = true;
    // The map was built before these friends were put in the model, so its avatars are refreshed
    // by hand.
    zestrel::test::TheMap()->updateAvatars();
    run.Step(60);
    run.Shot(std::string("social_map_") + screen.name);

    // A player of the social network with two gifts and a request waiting: the bar's inbox
    // carries their count.
    const std::string guestId = model.user->user_id;
    // The id is swapped only for the bar's check and put back afterwards, together with zero
    // counts, so the popups below run under the id the player entered with.
    model.user->user_id = "1000";
    MapPlayerData::inbox_gifts = 2;
    MapPlayerData::inbox_requests = 1;
    const auto bar = Menu::MapPageInstance()->MapUserInterfaceInstance();
    bar->UpdateButtons();
    run.Step(10);
    // The bar's own class picks the check: the mobile bar must show the inbox button as well as
    // the badge, the web bar is asked for its badge only.
    if (const auto mobile = std::dynamic_pointer_cast<MobileUserInterface>(bar))
        EXPECT_TRUE(mobile->InboxShown() && mobile->BadgeShown());
    else
        EXPECT_TRUE(std::dynamic_pointer_cast<WebUserInterface>(bar)->BadgeShown());
    run.Shot(std::string("social_map_inbox_waiting_") + screen.name);
    model.user->user_id = guestId;
    MapPlayerData::inbox_gifts = MapPlayerData::inbox_requests = 0;
    bar->UpdateButtons();

    // Beaten: the first friend large, the other five in the strip.
    auto beaten = std::make_shared<FriendBeatenParams>();
    beaten->level_number = 3;
    beaten->user_score = 12345;
    // Ids run from 1001 to 1006 and scores from 9000 down to 8995, all under the player's 12345.
    // Only the first three ids are also in the model's friends.
    for (int i = 0; i < 6; ++i)
        beaten->friends.push_back({std::to_string(1001 + i), 9000.0 - i, i == 0 ? "Ann" : "F" + std::to_string(i)});
    // ShowPopup is given just the id here, so the parameters have to be in place before the call.
    ZestrelGame::MenuParametersInstance()->FriendBeatenParams(beaten);
    popups->ShowPopup(PopupId::FRIEND_BEATEN_POPUP);
    run.Step(60);
    const auto beatenPopup = std::dynamic_pointer_cast<FriendBeatenPopup>(popups->GetPopupInstance(PopupId::FRIEND_BEATEN_POPUP));
    ASSERT_TRUE(beatenPopup) << "its own class, not the plain frame";
    EXPECT_TRUE(popups->IsPopupVisible(PopupId::FRIEND_BEATEN_POPUP));
    EXPECT_EQ(beatenPopup->Title()->text(), "Friend Beaten!");
    run.Shot(std::string("social_friend_beaten_") + screen.name);
    const auto social = ZestrelGame::FacebookInstance();
    // Counted before the click, so the check below measures only what this click adds.
    const std::size_t dialogs = social->ShownRequestDialogs().size();
    beatenPopup->OnShareButtonClicked();
    run.Step(40);
    EXPECT_FALSE(popups->IsPopupVisible(PopupId::FRIEND_BEATEN_POPUP));
    EXPECT_TRUE(beatenPopup->PlacedPictures().empty()) << "pictures go with the hide";
    if (screen.variant == GameRun::Variant::Web) {
        ASSERT_EQ(social->ShownRequestDialogs().size(), dialogs + 1) << "one request to every beaten friend";
        EXPECT_EQ(social->ShownRequestDialogs().back(), "1001,1002,1003,1004,1005,1006");
    }
    // Once the request is sent: one coin gift a friend.
    model.level_writes.clear();
    // Called directly with the answer's ids, so this part runs the same in both variants. The
    // writes were cleared just before, which makes six the exact count and index 5 the gift to the
    // sixth friend, 1006.
    FriendBeatenPopup::coinsGiftSent(std::make_shared<nlohmann::json>(
        nlohmann::json{{"user_ids", {"1001", "1002", "1003", "1004", "1005", "1006"}}}));
    ASSERT_EQ(model.level_writes.size(), 6u);
    EXPECT_EQ(model.level_writes[5]["toUserId"], "1006");
    EXPECT_EQ(model.level_writes[5]["type"], "COINS");
    EXPECT_EQ(model.level_writes[5]["value"], "200");

    // Passed: the friend looked up in the player's friends.
    auto passed = std::make_shared<FriendPassedParams>();
    // Only the id is handed over; 1002 is Bob in the friends list set at the start.
    passed->friend_id = "1002";
    passed->level_number = 3;
    ZestrelGame::MenuParametersInstance()->FriendPassedParams(passed);
    popups->ShowPopup(PopupId::FRIEND_PASSED_POPUP);
    run.Step(60);
    const auto passedPopup = std::dynamic_pointer_cast<FriendPassedPopup>(popups->GetPopupInstance(PopupId::FRIEND_PASSED_POPUP));
    ASSERT_TRUE(passedPopup);
    EXPECT_EQ(passedPopup->FriendId(), "1002");
    {
        // The message stays clear of the close button.
        engine::Rectangle message, cross;
        // Both boxes are measured in the popup's own coordinates, otherwise they could not be
        // compared.
        passedPopup->Message()->getBounds(passedPopup.get(), message);
        passedPopup->CloseButton()->getBounds(passedPopup.get(), cross);
        // The boxes overlap only if they do so on both axes. The comparisons are strict, so
        // touching edges pass: a message from x 0 to 100 beside a button starting at 100 does not
        // overlap.
        const bool overlap = message.x < cross.x + cross.width && cross.x < message.x + message.width
            && message.y < cross.y + cross.height && cross.y < message.y + message.height;
        EXPECT_FALSE(overlap) << "the message runs under the close button: " << message.x << "," << message.y << " "
                              << message.width << "x" << message.height << " cross " << cross.x << "," << cross.y << " "
                              << cross.width << "x" << cross.height;
    }
    run.Shot(std::string("social_friend_passed_") + screen.name);
    popups->HideAllPopups();
    run.Step(40);

    // Inbox: gifts before requests, coins left out, a handled row gone at once.
    model.inbox_gifts = {{"g1", 1, "1001", "life", true}, {"g2", 200, "1002", "coins", true}};
    model.inbox_requests = {{"r1", "1002", "life", true}, {"r2", "1003", "unlock", true}};
    popups->ShowPopup(PopupId::INBOX_POPUP);
    run.Step(60);
    const auto inbox = std::dynamic_pointer_cast<InboxPopup>(popups->GetPopupInstance(PopupId::INBOX_POPUP));
    ASSERT_TRUE(inbox);
    // Both lists are assigned again after the opening frames, so getMessages works from exactly
    // these four entries whatever the opening did to them.
    model.inbox_gifts = {{"g1", 1, "1001", "life", true}, {"g2", 200, "1002", "coins", true}};
    model.inbox_requests = {{"r1", "1002", "life", true}, {"r2", "1003", "unlock", true}};
    inbox->getMessages();
    run.Step(30);
    // Four entries less the coins gift g2 leave g1, r1 and r2, in that order. The assertion stops
    // the test before the rows are indexed.
    ASSERT_EQ(inbox->Messages().size(), 3u);
    EXPECT_EQ(inbox->Messages()[0].id, "g1");
    EXPECT_EQ(inbox->Messages()[1].id, "r1");
    EXPECT_FALSE(inbox->EmptyTextShown());
    run.Shot(std::string("social_inbox_") + screen.name);
    // No frame is stepped before the checks, so the row must go within the call itself. The model
    // keeps the entry: r2 stays at index 1 with enabled turned off.
    inbox->deleteButtonHandler("r2");
    EXPECT_EQ(inbox->Messages().size(), 2u);
    EXPECT_FALSE(model.inbox_requests[1].enabled);
    // A request and a gift go through the same handler, by id alone; removing the last row brings
    // up the empty text.
    inbox->deleteButtonHandler("r1");
    inbox->deleteButtonHandler("g1");
    EXPECT_TRUE(inbox->Messages().empty());
    EXPECT_TRUE(inbox->EmptyTextShown());
    run.Step(20);
    run.Shot(std::string("social_inbox_empty_") + screen.name);
    popups->HideAllPopups();
    run.Step(40);
}

INSTANTIATE_TEST_SUITE_P(Variants, SocialPopupsTest,
    ::testing::Values(Screen{"mobile", GameRun::Variant::Mobile}, Screen{"web", GameRun::Variant::Web}),
    [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

} // namespace
