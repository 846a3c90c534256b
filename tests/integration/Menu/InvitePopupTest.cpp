// The friend picker over the live map, in both variants, listing the friends of a seeded
// account of the social-network stand-in with their pictures from it.
#include "levelplay/GameRun.h"
#include "MapRun.h"

#include "Common/AssetLoader/GroupAvatarLoader.h"
#include "Common/PopupLibrary/PopupId.h"
#include "Menu/MainPage.h"
#include "engine/display/Stage.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupLibrary/Social/InvitePopup.h"
#include "Model/GameDates.h"
#include "Server/facebook/IFacebook.h"
#include "ZestrelGame.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/geom/Rectangle.h"
#include "engine/net/HttpClient.h"
#include "engine/text/TextField.h"
#include "engine/ui/ScrollContainer.h"
#include "support/SyntheticTouches.h"

#include "PhoneServices.h"
#include "SocialProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

using zestrel::test::GameRun;

struct Screen {
    const char* name;
    GameRun::Variant variant;
};

class InvitePopupTest : public ::testing::TestWithParam<Screen> {
protected:
    std::shared_ptr<InvitePopup> Picker() const
    {
        return std::dynamic_pointer_cast<InvitePopup>(
            ZestrelGame::PopupsManagerInstance()->GetPopupInstance(PopupId::INVITE_POPUP));
    }
    static engine::Point Centre(const std::shared_ptr<engine::DisplayObject>& object)
    {
        engine::Rectangle box;
        object->getBounds(object->stage(), box);
        return {box.x + box.width / 2, box.y + box.height / 2};
    }
    static std::size_t Labels(const InvitePopup::FriendList& list)
    {
        return static_cast<std::size_t>(std::count_if(list.friend_boxes.begin(), list.friend_boxes.end(),
            [](const InvitePopup::FriendList::FriendBox& box) { return box.label != nullptr; }));
    }
    static std::size_t Selected(const InvitePopup::FriendList& list)
    {
        return static_cast<std::size_t>(std::count_if(
            list.items.begin(), list.items.end(), [](const InvitePopup::SelectionEntry& entry) { return entry.set; }));
    }
};

TEST_P(InvitePopupTest, PicksFriendsOfASeededAccountAndSendsTheSelection)
{
    const Screen& screen = GetParam();
    servertest::SocialProcess social(std::string("invite-") + screen.name);
    social.Start();
    social.Command({"seed", "robin", "pw-robin-1"});
    const auto [loginStatus, login] = social.Post("/oauth/login", {{"login", "robin"}, {"password", "pw-robin-1"}});
    ASSERT_EQ(loginStatus, 200);
    const auto [meStatus, me] =
        social.Post("/graph", {{"path", "me"}, {"params", {{"access_token", login["access_token"]}}}});
    ASSERT_EQ(meStatus, 200);
    const std::string robin = me["id"];
    const bool phone = screen.variant == GameRun::Variant::Mobile;

    // The phone signs in through its start page, as a player does; the web page's own
    // login is the browser stage's, so here the page's answer is handed to the bridge.
    std::optional<zestrel::test::PhoneServices> services;
    if (phone)
        services.emplace(social, "robin", "pw-robin-1");
    GameRun run(screen.variant, "android", 640, 960);
    if (phone) {
        ASSERT_TRUE(zestrel::test::EnterTheMapSignedIn(run, robin, 4));
        services->AddPlayers(GameDates::getInstance()->in_game_friends);
    } else {
        ASSERT_TRUE(zestrel::test::EnterTheMap(run, screen.variant, 4));
        engine::HttpClient::shared()->setCertificateAuthorities(social.CertificatePath());
        GroupAvatarLoader::SetPictureHost(social.Url().substr(0, social.Url().size() - 1));
        GroupAvatarLoader::SetInvitableFriendUrl(
            [](const std::string& id) { return GameDates::getInstance()->InvitableFriendUrl(id); });
        ASSERT_TRUE(IFacebook::FillFromProfile(me));
    }
    const auto popups = ZestrelGame::PopupsManagerInstance();
    auto& model = *GameDates::getInstance();
    ASSERT_EQ(model.not_in_game_friends.size(), 85u);
    ASSERT_EQ(model.in_game_friends.size(), 14u);
    model.user->name = "Robin";
    const auto picker = Picker();
    ASSERT_TRUE(picker) << "its own class, not the plain frame";
    picker->Reset();

    // An invitation: the invitable friends only, all ticked, labels only where rows show.
    popups->ShowPopup(PopupId::INVITE_POPUP, PopupArgs{{"type", "request_invite"}});
    run.Step(40);
    EXPECT_EQ(picker->Title()->text(), "Invite Friends");
    EXPECT_FALSE(picker->TabsShown());
    EXPECT_TRUE(picker->NotInGameShown());
    const auto& nig = picker->NotInGame();
    ASSERT_EQ(nig.items.size(), 85u);
    EXPECT_EQ(picker->InGame().items.size(), 14u);
    EXPECT_EQ(nig.items[0].user_id, model.not_in_game_friends[0].uid);
    EXPECT_EQ(Selected(nig), 85u);
    EXPECT_TRUE(picker->SelectAllTicked());
    const std::size_t shownLabels = Labels(nig);
    EXPECT_GE(shownLabels, 6u);
    EXPECT_LE(shownLabels, 8u) << "265 units show about seven rows";
    const auto placed = [&nig] {
        return static_cast<int>(std::count_if(nig.avatar_places.begin(), nig.avatar_places.end(),
            [](const InvitePopup::FriendList::AvatarPlace& place) { return place.placed; }));
    };
    // Every friend's picture, the rows below the view too.
    ASSERT_TRUE(run.StepUntil([&] { return placed() == 85; }, 3000))
        << placed() << " of 85 friends' pictures came from the stand-in";
    EXPECT_EQ(nig.loader->TakenCellCount(), placed()) << "one atlas cell a friend";
    run.Step(5);
    run.Shot(std::string("invite_picker_") + screen.name);

    // Scrolling hands the labels of rows that leave the view to the pool and back. The pool
    // may hold labels already: the arrival's send-a-life form showed the in-game rows.
    const std::size_t madeLabels = Labels(nig) + picker->PooledLabels();
    nig.scroll->setScrollPosition(0, 85);
    EXPECT_TRUE(picker->RowInView(nig, 1)) << "a row 40 units above the view still counts";
    nig.scroll->setScrollPosition(0, 85.5f);
    EXPECT_FALSE(picker->RowInView(nig, 1));
    nig.scroll->setScrollPosition(0, 1000);
    EXPECT_EQ(nig.friend_boxes[0].label, nullptr);
    EXPECT_NE(nig.friend_boxes[25].label, nullptr);
    EXPECT_LE(Labels(nig) + picker->PooledLabels(), madeLabels + 2) << "labels are reused, not made anew";
    run.Step(2);
    run.Shot(std::string("invite_picker_scrolled_") + screen.name);

    // A press that the list carries 20 units still toggles its row; 21 units is a scroll.
    zestrel::test::SyntheticTouches touches(run.App().touchProcessor());
    const std::size_t row = 25;
    struct Drift {
        float units;
        bool toggles;
    };
    for (const Drift drift : {Drift{20, true}, Drift{21, false}}) {
        nig.scroll->setScrollPosition(0, 1000);
        run.Step();
        const engine::Point at = Centre(nig.friend_boxes[row].zone);
        const bool before = nig.items[row].set;
        // The stage is scaled: a unit of the list is `scale` points of the finger.
        engine::Rectangle view;
        nig.scroll->getBounds(nig.scroll->stage(), view);
        const float scale = view.height / nig.scroll->viewHeight();
        touches.press(at.x, at.y);
        touches.move(at.x, at.y - 10 * scale);
        touches.move(at.x, at.y - (10 + drift.units) * scale);
        touches.release(at.x, at.y - (10 + drift.units) * scale);
        EXPECT_EQ(nig.scroll->scrollY(), 1000 + drift.units);
        EXPECT_EQ(nig.items[row].set != before, drift.toggles) << drift.units;
        run.Step(30);
    }
    EXPECT_FALSE(picker->SelectAllTicked()) << "one row cleared empties the box";
    nig.scroll->setScrollPosition(0, 1000);
    run.Step();
    const engine::Point rowAt = Centre(nig.friend_boxes[row].zone);
    touches.tap(rowAt.x, rowAt.y);
    EXPECT_TRUE(nig.items[row].set);
    EXPECT_TRUE(picker->SelectAllTicked());

    // Send: every ticked invitable friend, in batches of 50; nothing is recorded.
    const std::size_t dialogs = ZestrelGame::FacebookInstance()->ShownRequestDialogs().size();
    picker->OnSelectAllTouched();
    EXPECT_EQ(Selected(nig), 0u);
    picker->OnSelectAllTouched();
    model.level_writes.clear();
    picker->OnSendClicked();
    EXPECT_TRUE(picker->Sending()) << "the picker waits for the network, its button busy";
    EXPECT_FALSE(picker->SendButton()->touchable());
    if (!phone)
        ZestrelGame::FacebookInstance()->OnRequestConfirmed(); // the page's answer to the dialog
    // The phone's dialogs answer over the network: a late answer would confirm the next
    // send's dialog in place of its own.
    const auto settled = [&] {
        return !popups->IsPopupVisible(PopupId::INVITE_POPUP) && engine::HttpClient::pendingEverywhere() == 0;
    };
    EXPECT_TRUE(run.StepUntil(settled, 600)) << "the picker stays, or its dialogs never answered";
    {
        const auto& shown = ZestrelGame::FacebookInstance()->ShownRequestDialogs();
        ASSERT_EQ(shown.size(), dialogs + 2) << "85 ids in two dialogs";
        EXPECT_EQ(std::count(shown.back().begin(), shown.back().end(), ','), 34);
    }
    EXPECT_TRUE(model.level_writes.empty()) << "an invitation is recorded nowhere";

    // A life gift: the friends who play, without tabs; the gift goes to the ticked ones.
    popups->ShowPopup(PopupId::INVITE_POPUP, PopupArgs{{"type", "send_life"}});
    run.Step(40);
    EXPECT_FALSE(picker->NotInGameShown());
    EXPECT_FALSE(picker->TabsShown());
    EXPECT_EQ(picker->Title()->text(), "Send Lives");
    run.Shot(std::string("invite_picker_send_life_") + screen.name);
    const auto& ig = picker->InGame();
    const engine::Point first = Centre(ig.friend_boxes[0].zone);
    touches.tap(first.x, first.y);
    EXPECT_FALSE(ig.items[0].set);
    const auto requestsFromRobin = [&social, &robin] {
        return social.Query("SELECT to_user FROM app_requests WHERE from_user = $1", {robin}).size();
    };
    const std::size_t requestsBefore = phone ? requestsFromRobin() : 0;
    picker->OnSendClicked();
    run.Step(40);
    if (phone) {
        // The stand-in's dialog answers over the network.
        ASSERT_TRUE(run.StepUntil([&] { return !model.level_writes.empty(); }, 600)) << "the dialog was never confirmed";
    } else {
        // The page's answer to the dialog.
        ZestrelGame::FacebookInstance()->OnRequestConfirmed();
    }
    ASSERT_EQ(model.level_writes.size(), 13u) << "a gift to every ticked friend who plays";
    EXPECT_EQ(model.level_writes[0]["toUserId"], ig.items[1].user_id);
    EXPECT_EQ(model.level_writes[0]["type"], "LIFE");
    EXPECT_EQ(model.level_writes[0]["value"], "1");
    if (phone) {
        EXPECT_EQ(requestsFromRobin(), requestsBefore + 13) << "one app request a ticked friend";
        const auto gifts = [&] {
            return services->Server().Query("SELECT to_user, type, value, state FROM inbox WHERE from_user = $1 AND kind = 'gift'"
                                  " ORDER BY to_user",
                {robin});
        };
        ASSERT_TRUE(run.StepUntil([&] { return gifts().size() == 13; }, 600)) << gifts().size() << " gifts stored";
        std::vector<std::vector<std::string>> expected;
        for (std::size_t i = 1; i < ig.items.size(); ++i)
            expected.push_back({ig.items[i].user_id, "life", "1", "new"});
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(gifts(), expected) << "the unticked friend gets none";
    }

    // The picker closes once the gifts are stored; where no game server answers (the web
    // page here) it stays, saying so.
    if (phone) {
        EXPECT_TRUE(run.StepUntil(settled, 600)) << "the picker stays after the gifts were stored";
    }
    popups->HideAllPopups();
    run.Step(40);

    // A life request from the in-game tab; every show starts ticked, scrolled to the top,
    // on the invitable list.
    popups->ShowPopup(PopupId::INVITE_POPUP, PopupArgs{{"type", "request_life"}});
    run.Step(40);
    EXPECT_TRUE(picker->TabsShown());
    EXPECT_TRUE(picker->NotInGameShown());
    EXPECT_EQ(nig.scroll->scrollY(), 0);
    EXPECT_EQ(Selected(ig), 14u);
    EXPECT_EQ(nig.height, 232);
    const engine::Point tab = Centre(picker->Tab(false));
    touches.tap(tab.x, tab.y);
    EXPECT_FALSE(picker->NotInGameShown());
    picker->OnSelectAllTouched();
    EXPECT_EQ(Selected(ig), 0u);
    EXPECT_EQ(Selected(nig), 85u) << "select all acts on the shown list only";
    const engine::Point back = Centre(picker->Tab(true));
    touches.tap(back.x, back.y);
    EXPECT_TRUE(picker->SelectAllTicked()) << "each list keeps its own box";
    touches.tap(tab.x, tab.y);
    EXPECT_FALSE(picker->SelectAllTicked());
    picker->OnSelectAllTouched();
    run.Step(10);
    run.Shot(std::string("invite_picker_ask_life_") + screen.name);
    const std::size_t before = ZestrelGame::FacebookInstance()->ShownRequestDialogs().size();
    picker->OnSendClicked();
    if (phone) {
        EXPECT_TRUE(run.StepUntil(settled, 600)) << "the picker stays, or its dialog never answered";
    } else {
        // Confirmed on the page, but no game server records the request here: the picker
        // stays with the no-connection notice.
        ZestrelGame::FacebookInstance()->OnRequestConfirmed();
        run.Step(10);
        EXPECT_TRUE(popups->IsPopupVisible(PopupId::NO_CONNECTION_POPUP));
        EXPECT_TRUE(popups->IsPopupVisible(PopupId::INVITE_POPUP));
        popups->HideAllPopups();
        run.Step(40);
    }
    {
        const auto& shown = ZestrelGame::FacebookInstance()->ShownRequestDialogs();
        ASSERT_EQ(shown.size(), before + 1);
        EXPECT_EQ(shown.back().substr(0, ig.items[0].user_id.size()), ig.items[0].user_id);
    }

    // A friend list longer than one atlas shows its first 256, and the model keeps all.
    auto many = model.not_in_game_friends;
    while (many.size() < 300)
        many.push_back({std::to_string(200000000000LL + static_cast<long long>(many.size())), "Extra", ""});
    model.not_in_game_friends = many;
    picker->Reset();
    EXPECT_EQ(picker->NotInGame().items.size(), 256u);
    EXPECT_EQ(model.not_in_game_friends.size(), 300u);
    model.not_in_game_friends.clear();
    model.in_game_friends.clear();
    picker->Reset();
    popups->ShowPopup(PopupId::INVITE_POPUP, PopupArgs{{"type", "request_invite"}});
    run.Step(40);
    EXPECT_TRUE(picker->NotInGame().items.empty());
    // Nobody listed: nothing shows as chosen, and there is nothing to send.
    EXPECT_FALSE(picker->SelectAllTicked());
    EXPECT_FALSE(picker->SendButton()->touchable());
    run.Shot(std::string("invite_picker_nobody_") + screen.name);
}

INSTANTIATE_TEST_SUITE_P(Variants, InvitePopupTest,
    ::testing::Values(Screen{"mobile", GameRun::Variant::Mobile}, Screen{"web", GameRun::Variant::Web}),
    [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

} // namespace
