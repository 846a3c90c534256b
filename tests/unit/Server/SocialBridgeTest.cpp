#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/Utils/RandomSource.h"
#include "Model/GameDates.h"
#include "Server/facebook/IFacebook.h"
#include "ZestrelGame.h"

#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>

namespace {

// A bridge with a real request dialog, recording the dialogs it shows.
class DialogBridge : public IFacebook {
public:
    void init(const std::string&, const std::string&) override {}
    void ogAction(const std::string&, const std::string&, const std::string&) override {}
    bool isLoggedIn() const override { return true; }

protected:
    bool HasRequestDialog() const override { return true; }
};

// A bridge whose device is offline, or whose dialogs cannot open.
class TroubledBridge : public DialogBridge {
public:
    bool offline = false;
    bool dialogsBreak = false;

protected:
    bool CheckConnection() const override { return !offline; }
    void ShowRequestDialog(const std::string& recipients, const std::string& message) override
    {
        if (dialogsBreak)
            throw std::runtime_error("the page has no dialog");
        DialogBridge::ShowRequestDialog(recipients, message);
    }
};

class NoDialogBridge : public DialogBridge {
protected:
    bool HasRequestDialog() const override { return false; }
};

std::vector<std::string> Ids(int count)
{
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back("u" + std::to_string(i));
    return ids;
}

TEST(SocialBridgeTest, RequestsGoInBatchesOfFiftyAndTheFirstConfirmationCallsBackOnce)
{
    DialogBridge bridge;
    int calls = 0;
    AppRequestHandlerData seen;
    auto record = std::make_shared<nlohmann::json>(nlohmann::json{{"user_ids", "x"}});
    bridge.commonAppRequest(Ids(120), "hello", [&](const AppRequestHandlerData& data) { ++calls; seen = data; }, record);
    ASSERT_EQ(bridge.ShownRequestDialogs().size(), 3u);
    EXPECT_EQ(std::count(bridge.ShownRequestDialogs()[0].begin(), bridge.ShownRequestDialogs()[0].end(), ','), 49);
    EXPECT_EQ(std::count(bridge.ShownRequestDialogs()[2].begin(), bridge.ShownRequestDialogs()[2].end(), ','), 19);
    EXPECT_EQ(bridge.ShownRequestDialogs()[1].substr(0, 4), "u50,");
    EXPECT_EQ(calls, 0);
    bridge.OnRequestConfirmed();
    bridge.OnRequestConfirmed();
    bridge.OnRequestConfirmed();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, record) << "the very object passed";

    // An empty list shows no dialog and calls nothing; a newer request replaces the call-back.
    int first = 0;
    int second = 0;
    bridge.commonAppRequest({}, "m", [&](const AppRequestHandlerData&) { ++first; }, nullptr);
    bridge.commonAppRequest(Ids(1), "m", [&](const AppRequestHandlerData&) { ++second; }, nullptr);
    bridge.OnRequestConfirmed();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(bridge.ShownRequestDialogs().size(), 4u);

    // Without a real dialog the request counts as confirmed at once.
    NoDialogBridge local;
    int now = 0;
    local.commonAppRequest({}, "m", [&](const AppRequestHandlerData&) { ++now; }, nullptr);
    EXPECT_EQ(now, 1);
}

// Whoever shows a request as on its way is told once when it will not be confirmed, and
// whether something went wrong (a failure) or not (closed, nobody to ask, replaced).
TEST(SocialBridgeTest, ARequestThatWillNotBeConfirmedIsToldSoOnce)
{
    enum class Answer { Confirm, Cancel, Fail, None };
    struct Case {
        const char* what;
        int recipients;
        bool offline;
        bool dialogsBreak;
        std::vector<Answer> answers; // one a dialog, in order
        int sent;
        std::vector<bool> unsent; // what the watcher was told, in order
    };
    const Case cases[] = {
        {"confirmed", 1, false, false, {Answer::Confirm}, 1, {}},
        {"closed by the player", 1, false, false, {Answer::Cancel}, 0, {true}},
        {"failed", 1, false, false, {Answer::Fail}, 0, {false}},
        {"not answered yet", 1, false, false, {Answer::None}, 0, {}},
        {"one batch failed, another confirmed", 60, false, false, {Answer::Fail, Answer::Confirm}, 1, {}},
        {"every batch unanswered, one failed", 60, false, false, {Answer::Cancel, Answer::Fail}, 0, {false}},
        {"every batch closed", 60, false, false, {Answer::Cancel, Answer::Cancel}, 0, {true}},
        {"nobody to ask", 0, false, false, {}, 0, {true}},
        {"offline", 1, true, false, {}, 0, {false}},
        {"no dialog opens", 1, false, true, {}, 0, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TroubledBridge bridge;
        bridge.offline = c.offline;
        bridge.dialogsBreak = c.dialogsBreak;
        int sent = 0;
        std::vector<bool> told;
        bridge.AskAppRequest(Ids(c.recipients), "m", [&](const AppRequestHandlerData&) { ++sent; }, nullptr,
            [&](bool cancelled) { told.push_back(cancelled); });
        for (const Answer answer : c.answers) {
            if (answer == Answer::Confirm)
                bridge.OnRequestConfirmed();
            else if (answer != Answer::None)
                bridge.OnRequestUnanswered(answer == Answer::Cancel);
        }
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(told, c.unsent);
    }

    // A later request takes the place of one not answered yet: the earlier one is told, as
    // closed, and answers now belong to the later one.
    DialogBridge bridge;
    std::vector<std::string> told;
    int sent = 0;
    bridge.AskAppRequest(Ids(1), "m", [&](const AppRequestHandlerData&) { told.push_back("first sent"); }, nullptr,
        [&](bool cancelled) { told.push_back(cancelled ? "first closed" : "first failed"); });
    bridge.AskAppRequest(Ids(1), "m", [&](const AppRequestHandlerData&) { ++sent; }, nullptr,
        [&](bool cancelled) { told.push_back(cancelled ? "second closed" : "second failed"); });
    bridge.OnRequestUnanswered(false);
    EXPECT_EQ(told, (std::vector<std::string>{"first closed", "second failed"}));
    // A confirmation that still comes where answers cannot be told apart is taken.
    bridge.OnRequestConfirmed();
    EXPECT_EQ(sent, 1);
}

TEST(SocialBridgeTest, FriendBehindLinkIsEncodedAndCarriesNoSaltInTheCode)
{
    ZestrelGame::ResetForTests();
    ZestrelGame::Slots().gamePlayParameters = std::make_shared<GamePlayParameters>();
    ZestrelGame::Slots().gamePlayParameters->CurrentLevelNum(7);
    GameDates::getInstance()->facebook_assets_url = "https://assets.example/";
    // A draw of 0 would give picture 0 with a rounding up; the pictures are 1 to 4.
    RandomSource::SetGenerator([] { return 0.0; });
    const FeedStory story = IFacebook::FriendBehindStory("12 3&x");
    RandomSource::SetGenerator(nullptr);
    EXPECT_EQ(story.picture, "https://assets.example/img/feed/friend_behind_1.png");
    const std::regex link(R"(.*\?sharedBy=12%203%26x&coins=200&level=7&giftCode=0%2B[0-9a-f]{32}&hash=[0-9a-f]{32})");
    EXPECT_TRUE(std::regex_match(story.link, link)) << story.link;
    ZestrelGame::ResetForTests();
}

} // namespace
