// A life sent from a level popup's friends strip, lives asked for and friends invited from
// the friend picker, a friend's request for a life answered from the inbox, on a phone against the real social-network stand-in and game server
// on 127.0.0.1, through every state of the social network: each row says what the screen
// shows and what the network and the game server hold.
#include "levelplay/GameRun.h"
#include "MapRun.h"

#include "Common/PopupLibrary/LevelPopups/LevelPopupBase.h"
#include "Common/PopupLibrary/LevelPopups/LevelPopupBottomFriends.h"
#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupLibrary/Social/InboxPopup.h"
#include "Common/PopupLibrary/Social/InvitePopup.h"
#include "Model/GameDates.h"
#include "Server/facebook/ConfirmedAppRequest.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/Image.h"
#include "engine/net/HttpClient.h"

#include "PhoneServices.h"
#include "SocialProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <optional>

namespace {

using zestrel::test::GameRun;

enum class Flow { SendLife, AskForLives, Invite, AnswerRequest };

struct FlowCase {
    const char* name;
    Flow flow;
};

// The social network's state for one row.
enum class Peer { Answered, Refused, Silent, Unreachable, BackAfterOutage };

const char* PeerName(Peer peer)
{
    switch (peer) {
    case Peer::Answered: return "answered";
    case Peer::Refused: return "refused";
    case Peer::Silent: return "silent until its limit";
    case Peer::Unreachable: return "unreachable";
    case Peer::BackAfterOutage: return "back after an outage";
    }
    return "";
}

class SocialSendTest : public ::testing::TestWithParam<FlowCase> {};

TEST_P(SocialSendTest, ShowsSentOnlyWhatTheNetworkConfirmed)
{
    const FlowCase& flow = GetParam();
    servertest::SocialProcess social(std::string("send-") + flow.name);
    social.Start();
    social.Command({"seed", "robin", "pw-robin-1"});
    zestrel::test::PhoneServices services(social, "robin", "pw-robin-1", std::string("send-") + flow.name);
    const auto robin = social.Query("SELECT user_id FROM accounts WHERE login = 'robin'");
    ASSERT_EQ(robin.size(), 1u);
    const std::string me = robin[0][0];

    GameRun run(GameRun::Variant::Mobile, "android", 640, 960);
    ASSERT_TRUE(zestrel::test::EnterTheMapSignedIn(run, me, 4));
    auto& model = *GameDates::getInstance();
    ASSERT_GE(model.in_game_friends.size(), 5u);
    services.AddPlayers(model.in_game_friends);
    const auto popups = ZestrelGame::PopupsManagerInstance();
    const auto noConnection = [&popups] { return popups->IsPopupVisible(PopupId::NO_CONNECTION_POPUP); };
    const auto settled = [] { return engine::HttpClient::pendingEverywhere() == 0; };

    // What the game server holds from the player, and what the network holds.
    const auto stored = [&](const std::string& to) {
        // Answering a request for a life gives the friend one.
        const char* kind = flow.flow == Flow::SendLife || flow.flow == Flow::AnswerRequest ? "gift" : "request";
        return services.Server()
            .Query("SELECT 1 FROM inbox WHERE from_user = $1 AND to_user = $2 AND kind = $3", {me, to, kind})
            .size();
    };
    // A friend to invite is named by his invitation token.
    const auto asked = [&](const std::string& to) {
        return social
            .Query("SELECT 1 FROM app_requests a JOIN friendships f ON f.user_id = a.from_user AND f.friend_id ="
                   " a.to_user WHERE a.from_user = $1 AND (f.friend_id = $2 OR f.invite_token = $2)",
                {me, to})
            .size();
    };

    // One friend a row: each row's friend can be sent a life.
    std::vector<std::string> pals;
    for (std::size_t i = 0; i < 5; ++i)
        pals.push_back(model.in_game_friends[i].uid);
    model.friends.clear();
    std::vector<Score> scores;
    for (std::size_t i = 0; i < pals.size(); ++i) {
        model.friends.push_back({pals[i], model.in_game_friends[i].name, 0, 1});
        scores.push_back({static_cast<int>(i) + 1, 9000.0 - 1000 * static_cast<double>(i), pals[i]});
    }
    model.friends_loaded = true;
    model.high_scores = {{2, scores}};

    std::shared_ptr<LevelPopupBottomFriends> strip;
    std::shared_ptr<InvitePopup> picker;
    std::shared_ptr<InboxPopup> inbox;
    const auto entryOf = [](const std::string& to) { return "req" + to.substr(to.size() - 6); };
    const auto listed = [&](const std::string& to) {
        const auto& messages = inbox->Messages();
        return std::any_of(messages.begin(), messages.end(),
            [&](const InboxPopup::InboxMessage& message) { return message.id == entryOf(to); });
    };
    // Opens the flow's screen and starts it for one friend; the screen is then busy.
    const auto start = [&](const std::string& to) {
        if (flow.flow == Flow::SendLife) {
            popups->ShowPopup(PopupId::LEVEL_ENTER_POPUP, PopupArgs{{"level_number", 2}});
            run.Step(40);
            strip = std::dynamic_pointer_cast<LevelPopupBase>(popups->GetPopupInstance(PopupId::LEVEL_ENTER_POPUP))
                        ->FriendsStrip();
            strip->sendLife(to);
            return;
        }
        if (flow.flow == Flow::AnswerRequest) {
            // The friend asked for a life; the inbox lists it from the game server.
            services.AddRequest(entryOf(to), to, me, "life");
            popups->ShowPopup(PopupId::INBOX_POPUP);
            inbox = std::dynamic_pointer_cast<InboxPopup>(popups->GetPopupInstance(PopupId::INBOX_POPUP));
            ASSERT_TRUE(run.StepUntil([&] { return listed(to); }, 1800)) << "the inbox never listed the request";
            run.Step(20);
            inbox->acceptButtonHandler(entryOf(to));
            return;
        }
        // The friend's row alone is ticked; asking for lives lists the friends who play.
        const bool invite = flow.flow == Flow::Invite;
        popups->ShowPopup(PopupId::INVITE_POPUP, PopupArgs{{"type", invite ? "request_invite" : "request_life"}});
        run.Step(40);
        picker = std::dynamic_pointer_cast<InvitePopup>(popups->GetPopupInstance(PopupId::INVITE_POPUP));
        if (!invite)
            picker->OnTabTouched(false);
        picker->OnSelectAllTouched();
        auto& list = const_cast<InvitePopup::FriendList&>(invite ? picker->NotInGame() : picker->InGame());
        for (auto& item : list.items)
            item.set = item.user_id == to;
        picker->OnSendClicked();
    };
    const auto busy = [&](const std::string& to) {
        if (flow.flow == Flow::AnswerRequest)
            return inbox->Answering(entryOf(to));
        return flow.flow == Flow::SendLife ? strip->Sending(to) : picker->Sending();
    };
    // The screen's word once the flow ended: sent, or back as it was.
    const auto shownSent = [&](const std::string& to) {
        if (flow.flow == Flow::AnswerRequest)
            return !listed(to);
        if (flow.flow != Flow::SendLife)
            return !popups->IsPopupVisible(PopupId::INVITE_POPUP);
        for (const auto& slot : strip->Slots())
            if (slot.uid == to)
                return slot.life_sent_image->visible() && !slot.send_life_image->visible();
        return false;
    };
    const auto shownBack = [&](const std::string& to) {
        if (flow.flow == Flow::AnswerRequest) {
            const auto button = inbox->AcceptButton(entryOf(to));
            return listed(to) && button && button->touchable();
        }
        if (flow.flow != Flow::SendLife)
            return popups->IsPopupVisible(PopupId::INVITE_POPUP) && picker->SendButton()->touchable();
        for (const auto& slot : strip->Slots())
            if (slot.uid == to)
                return slot.send_life_image->visible() && !slot.life_sent_image->visible()
                    && !slot.sending_image->visible();
        return false;
    };
    // Invitable friends are the network's tokens: the invitation is its only record.
    const auto target = [&](std::size_t row) {
        return flow.flow == Flow::Invite ? model.not_in_game_friends[row].uid : pals[row];
    };

    struct Row {
        Peer peer;
        bool sent; // the screen says sent; else it is back as it was, with the no-connection notice
    };
    const Row rows[] = {{Peer::Answered, true}, {Peer::Refused, false}, {Peer::Silent, false},
        {Peer::Unreachable, false}, {Peer::BackAfterOutage, true}};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(PeerName(row.peer));
        const std::string to = target(i);
        switch (row.peer) {
        case Peer::Answered: social.Command({"dialog-outcome", "robin", "accept"}); break;
        case Peer::Refused: social.Command({"dialog-outcome", "robin", "fail"}); break;
        case Peer::Silent:
            social.Command({"dialog-outcome", "robin", "accept"});
            ::kill(social.Pid(), SIGSTOP); // takes the connection, never answers
            break;
        case Peer::Unreachable: social.Stop(); break;
        case Peer::BackAfterOutage: social.Start(); break;
        }
        start(to);
        EXPECT_TRUE(busy(to)) << "busy while the network is asked";
        EXPECT_FALSE(shownSent(to)) << "nothing shows as sent before the network said so";
        if (row.peer == Peer::Silent) {
            run.Step(30);
            EXPECT_TRUE(busy(to)) << "still waiting";
            // The wait ends at its limit on the game's clock.
            // A second at a time, one frame each, as the game's own clock would go.
            for (int second = 0; second <= static_cast<int>(ConfirmedAppRequest::ANSWER_LIMIT_SECONDS); ++second) {
                ZestrelGame::RootClock()->advanceTime(1);
                run.Step();
            }
            run.Step(2);
        } else {
            EXPECT_TRUE(run.StepUntil([&] { return !busy(to); }, 1800)) << "the network's answer never came";
        }
        EXPECT_FALSE(busy(to));
        if (row.sent) {
            // The picker closes with its hiding tween.
            EXPECT_TRUE(run.StepUntil([&] { return shownSent(to); }, 300));
            EXPECT_FALSE(noConnection());
        } else {
            EXPECT_TRUE(shownBack(to)) << "the player may try again";
            EXPECT_TRUE(noConnection()) << "the game's no-connection notice";
        }
        if (i == 0 || row.peer == Peer::Silent)
            run.Shot(std::string("social_send_") + flow.name + "_" + (row.sent ? "sent" : "failed"));
        if (row.peer == Peer::Silent) {
            // Nothing reached the network or the game server while it was silent.
            EXPECT_EQ(asked(to), 0u) << "the network's record";
            if (flow.flow != Flow::Invite) {
                EXPECT_EQ(stored(to), 0u) << "the game server's record";
            }
            // It comes back: the request it took may still be answered (the client asks again
            // on a new connection), and a late answer is taken, so that the screen and the
            // records agree either way.
            social.Kill();
            social.Start();
            EXPECT_TRUE(run.StepUntil(settled, 1800));
            run.Step(60);
            const bool held = flow.flow == Flow::Invite ? asked(to) == 1 : stored(to) == 1;
            EXPECT_EQ(shownSent(to), held) << "the screen says what the records hold";
        } else {
            EXPECT_TRUE(run.StepUntil(settled, 1800));
            run.Step(10);
            EXPECT_EQ(asked(to), row.sent ? 1u : 0u) << "the network's record";
            if (flow.flow != Flow::Invite) {
                EXPECT_EQ(stored(to), row.sent ? 1u : 0u) << "the game server's record";
            }
        }
        popups->HideAllPopups();
        run.Step(40);
    }
}

INSTANTIATE_TEST_SUITE_P(Flows, SocialSendTest,
    ::testing::Values(FlowCase{"send_life", Flow::SendLife}, FlowCase{"ask_for_lives", Flow::AskForLives},
        FlowCase{"invite", Flow::Invite}, FlowCase{"answer_request", Flow::AnswerRequest}),
    [](const ::testing::TestParamInfo<FlowCase>& info) { return std::string(info.param.name); });

} // namespace
