// The player model's social side, the bonus location's model and the bridges' own logic,
// with an in-process social client and page.
#include "Common/GameOptions/DeviceData.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Model/GameDates.h"
#include "Model/SubLocationDates.h"
#include "Server/facebook/FacebookEvent.h"
#include "Server/facebook/FacebookMobile.h"
#include "Server/facebook/FacebookWeb.h"
#include "Server/facebook/SocialExtension.h"
#include "ZestrelGame.h"
#include "engine/bridge/DesktopPageBridge.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace {

// Drives the social code step by step without a network: the tests fill the shared player model,
// hand a bridge a fake client or page, feed it answers and check the model, the outgoing requests
// and the events. The model is one shared instance, so this function puts its social fields back
// to a known state; the tests call it after ResetForTests and before building a bridge. Requests
// carry numbers, and an answer counts when it bears the number of the request still awaited, so
// the tests count numbers or look them up. Player "1" starts at level 4 with a clock of 1000000.
void FreshModel()
{
    auto& model = *GameDates::getInstance();
    model.server.reset();
    model.user = std::make_shared<User>();
    model.user->user_id = "1";
    model.user->name = "Me";
    model.user->level = 4;
    model.user->timestamp = 1000000;
    model.friends.clear();
    model.friends_loaded = false;
    model.high_scores.clear();
    model.fb_me.clear();
    model.in_game_friends.clear();
    model.not_in_game_friends.clear();
    model.CallbackOnProgress(nullptr);
    MenuParameters::animate_user_progress = false;
}

TEST(SocialModelTest, FriendsOnAPinNamesAndTheTwelveHourRule)
{
    ZestrelGame::ResetForTests();
    FreshModel();
    auto& model = *GameDates::getInstance();
    EXPECT_TRUE(model.getFriends(5).empty()) << "no friends answer yet: not even the player";
    // The third field is the time of the last life sent, the fourth the highest level passed.
    // Against the player's clock of 1000000, Ann's gap is exactly 43200 seconds (twelve hours) and
    // Bob's is one second more. Ann's level 4 puts her on pin 5, Bob's level 2 keeps him off it.
    model.friends = {{"2", "Ann", 1000000 - 43200, 4}, {"3", "Bob", 1000000 - 43201, 2}};
    model.friends_loaded = true;
    const auto onFive = model.getFriends(5);
    ASSERT_EQ(onFive.size(), 2u);
    EXPECT_EQ(onFive[0].user_id, "2");
    EXPECT_EQ(onFive[1].user_id, "1") << "the player stands on his open level";
    MenuParameters::animate_user_progress = true;
    EXPECT_EQ(model.getFriends(5).size(), 1u) << "left out while his walk is pending";

    EXPECT_FALSE(model.needToSendLife("2")) << "exactly twelve hours is not more";
    EXPECT_TRUE(model.needToSendLife("3"));
    // An id that is not in the friends list asks for no life.
    EXPECT_FALSE(model.needToSendLife("9"));
    model.lifeSent("3");
    EXPECT_FALSE(model.needToSendLife("3")) << "stamped with the lives clock";

    model.in_game_friends = {{"2", "Ann Real", ""}};
    // Two entries share one token, so the lookup by token has to choose between their pictures.
    model.not_in_game_friends = {{"tok", "Zed", "http://a/1.png"}, {"tok", "Zed", "http://a/2.png"}};
    // The friends list and the in-game list hold different names for id "2": this call takes the
    // first, getFriendRealName the second.
    EXPECT_EQ(model.getFriendName("2"), "Ann");
    EXPECT_EQ(model.getFriendName("1"), "Me");
    EXPECT_EQ(model.getFriendName("9"), "");
    EXPECT_EQ(model.getFriendRealName("2"), "Ann Real");
    EXPECT_EQ(model.getFriendRealName("tok"), "Zed");
    EXPECT_EQ(model.InvitableFriendUrl("tok"), "http://a/2.png") << "the last entry of that token";
    EXPECT_EQ(model.InvitableFriendUrl("2"), "");
}

TEST(SocialModelTest, ThePlayersHighScoreTakesTheSixthPlaceOrAppends)
{
    ZestrelGame::ResetForTests();
    FreshModel();
    auto& model = *GameDates::getInstance();
    // Builds a table for level 3 with falling scores from 1000 and owners f0, f1 and so on, so the
    // player "1" has no entry in it yet.
    const auto list = [](int count) {
        LevelHighScores entry;
        entry.level_number = 3;
        for (int i = 0; i < count; ++i)
            entry.scores.push_back({i + 1, 1000.0 - i, "f" + std::to_string(i)});
        return entry;
    };
    struct Case {
        int held;
        std::size_t after;
        std::size_t ownAt;
    };
    // The sixth place is replaced when the table holds exactly six entries. With five or seven the
    // player is appended, which gives sizes 6 and 8 and puts him at index 5 and 7.
    for (const Case c : {Case{6, 6, 5}, Case{5, 6, 5}, Case{7, 8, 7}}) {
        model.high_scores = {list(c.held)};
        model.setHighScore(3, 5000);
        const auto& scores = model.high_scores[0].scores;
        ASSERT_EQ(scores.size(), c.after) << c.held;
        EXPECT_EQ(scores[c.ownAt].user_id, "1");
        // The entry is written with position 1 wherever it lands in the list, so index and
        // position differ here.
        EXPECT_EQ(scores[c.ownAt].position, 1);
    }
    // When the player already has an entry, its score is overwritten in place, even by a lower
    // one: 1000 becomes 7 and nothing is added.
    model.high_scores = {list(2)};
    model.high_scores[0].scores[0].user_id = "1";
    model.setHighScore(3, 7);
    EXPECT_EQ(model.high_scores[0].scores[0].score, 7);
    EXPECT_EQ(model.high_scores[0].scores.size(), 2u);
}

TEST(SocialModelTest, BonusLocationProgressRunsFromLevelOneAndNamesOnlyKnownFriends)
{
    ZestrelGame::ResetForTests();
    FreshModel();
    auto& model = *GameDates::getInstance();
    model.friends = {{"2", "Ann", 0, 7}};
    model.friends_loaded = true;
    auto& bonus = *SubLocationDates::getInstance();
    // The bonus model is a shared instance too. It is cleared here and again at the end, so that
    // this answer does not leak into other tests.
    bonus.Clear();
    // Lists sit inside "properties" wrappers at every depth. Stages 1 and 2 are consecutive and
    // stage 4 follows a gap, so the player has passed two levels and his open one is 3. The friend
    // levels name a known friend (2), a stranger (77) and the player himself (1).
    const json answer = {{"properties",
        {{"scores", {{"properties", json::array({{{"properties", {{"stage", 1}, {"score", 900}, {"earned", 2}}}},
                                                  {{"properties", {{"stage", 2}, {"score", 800}, {"earned", 1}}}},
                                                  {{"properties", {{"stage", 4}, {"score", 700}, {"earned", 3}}}}})}}},
            {"friendLevels", {{"properties", {{"2", 1}, {"77", 3}, {"1", 2}}}}}}}};
    bonus.onProgress(answer);
    ASSERT_TRUE(bonus.user);
    ASSERT_EQ(bonus.user->scores().size(), 3u) << "levels 1 and 2, then the open level; level 4 lies past a gap";
    EXPECT_EQ(bonus.user->scores()[1].earned, 1);
    ASSERT_TRUE(bonus.friends);
    ASSERT_EQ(bonus.friends->size(), 2u) << "77 is nobody the main model can name";
    EXPECT_EQ(bonus.getFriendName("1"), "Me");
    // The player's own id in the answer is listed under his name, and he stands on his open level too.
    const auto onThree = bonus.getFriends(3);
    ASSERT_EQ(onThree.size(), 2u);
    EXPECT_EQ(onThree[0].name, "Me");
    EXPECT_EQ(onThree[1].user_id, "1");
    EXPECT_EQ(bonus.getFriends(2).size(), 1u) << "Ann passed one level there";
    // Lowered first, so that the check below proves onHighScores raised it.
    MenuParameters::bonus_location_data_loaded = false;
    bonus.onHighScores({{"properties", json::array({{{"properties", {{"level", 1}, {"scores", json::array({{{"position", 1}, {"score", 50}, {"userId", "2"}}})}}}}})}});
    EXPECT_TRUE(MenuParameters::bonus_location_data_loaded);
    // The table names user "2", who is matched to Ann; level 11 has no table and gives an empty
    // list.
    EXPECT_EQ(bonus.getFriendsPlayedOnLevel(1).size(), 1u);
    EXPECT_TRUE(bonus.getFriendsPlayedOnLevel(11).empty());
    // Unlike the main model, which appends a missing player, the bonus model changes nothing when
    // he has no entry.
    bonus.setHighScore(1, 9999);
    EXPECT_EQ(bonus.high_scores->at(0).scores.size(), 1u) << "no entry is added for the player";
    EXPECT_EQ(bonus.high_scores->at(0).scores[0].score, 50);
    bonus.Clear();
}

TEST(SocialModelTest, OnlyAProfileWithAnIdAndNoErrorFillsThePlayer)
{
    ZestrelGame::ResetForTests();
    FreshModel();
    auto& model = *GameDates::getInstance();
    // Five ways to be unusable: no object at all, an error beside a valid id, an error code alone,
    // a missing id and an empty id. The second shows that an id does not outweigh an error.
    for (const json& bad : {json(nullptr), json{{"error", {{"code", 190}}}, {"id", "5"}}, json{{"error_code", 1}},
             json{{"first_name", "No id"}}, json{{"id", ""}}}) {
        EXPECT_FALSE(IFacebook::FillFromProfile(bad)) << bad.dump();
        EXPECT_TRUE(model.fb_me.empty());
    }
    // This answer carries a "friends" list but no list of friends to invite, so one of the two
    // lists is filled and the other stays empty.
    ASSERT_TRUE(IFacebook::FillFromProfile({{"id", "5"}, {"first_name", "Ola"}, {"picture", {{"data", {{"url", "p"}}}}},
        {"friends", {{"data", json::array({{{"id", "6"}, {"name", "Six"}}})}}}}));
    EXPECT_EQ(model.SocialUserId(), "5");
    EXPECT_EQ(model.fb_me[0].picture, "p");
    EXPECT_EQ(model.in_game_friends.size(), 1u);
    EXPECT_TRUE(model.not_in_game_friends.empty()) << "no invitable list in the answer";

    IFacebook::FillDebugIdentity("42", "debug", true);
    EXPECT_EQ(model.not_in_game_friends.size(), 85u);
    EXPECT_EQ(model.in_game_friends.size(), 14u);
    EXPECT_EQ(model.access_token, "debug");
}

// An in-process social client: it records what the bridge asks and answers when told.
class FakeExtension : public SocialExtension {
public:
    bool supported() const override { return true; }
    void init(const std::string&, const std::string&) override {}
    // Keeps one listener, the last to subscribe. A bridge subscribes when it is created, so Tell
    // must come after that; calling an empty std::function throws.
    void subscribe(Listener listener) override { mListener = std::move(listener); }
    bool authenticated() const override { return mLoggedIn; }
    // Counts the attempt and leaves mLoggedIn alone: a login succeeds when the test tells the
    // bridge so.
    void authenticate(const std::string&) override { ++authentications; }
    std::string accessToken() const override { return "EAAtoken"; }
    void logOut() override { mLoggedIn = false; }
    // Returns the number of requests so far, so numbers start at 1 and requests[n - 1] is request
    // n. Tests pass the same number to Tell to answer it.
    std::uint64_t graphRequest(const std::string& path, const std::string& method, const json& params) override
    {
        requests.push_back({path, method, params});
        return requests.size();
    }
    void feedDialog(const std::string&, const std::string&, const std::string&, const std::string&, const std::string&,
        const std::string&) override
    {
    }
    void requestDialog(const std::string&, const std::string&, const std::string&, const std::string&,
        const std::string& to) override
    {
        dialogs.push_back(to);
    }
    // Calls the listener directly, so the bridge's reaction is complete when this returns. Request
    // 0 marks a notice that answers no request, since real numbers start at 1.
    void Tell(const char* type, json data = nullptr, std::uint64_t request = 0)
    {
        mListener({type, "", std::move(data), request});
    }
    struct Sent {
        std::string path, method;
        json params;
    };
    std::vector<Sent> requests;
    std::vector<std::string> dialogs;
    int authentications = 0;
    // Public so that a test can set it before the bridge is created, which stands for a login kept
    // from an earlier run.
    bool mLoggedIn = false;

private:
    Listener mListener;
};

TEST(SocialModelTest, MobileLoginTakesOnlyTheAnswerToItsOwnQuery)
{
    ZestrelGame::ResetForTests();
    ZestrelGame::SetIsMobile(true);
    FreshModel();
    auto& model = *GameDates::getInstance();
    auto extension = std::make_shared<FakeExtension>();
    const auto bridge = FacebookMobile::Create(extension, false);
    int loggedIn = 0;
    bridge->addEventListener(FacebookEvent::LOGGED_IN_EVENT, [&](engine::Event&) { ++loggedIn; });
    bridge->init("", "");
    EXPECT_EQ(extension->authentications, 1);
    // The post's path is built from the player's id and the namespace, so both are set before
    // ogAction. That post becomes request 1, which makes the login query for "me" request 2.
    model.user->user_id = "5";
    model.facebook_app_namespace = "zestrel";
    bridge->ogAction("complete", "level", "3:0");
    extension->Tell(SocialNotification::LOGGED_IN);
    EXPECT_EQ(loggedIn, 1);
    EXPECT_EQ(model.access_token, "EAAtoken");
    ASSERT_EQ(extension->requests.size(), 2u);
    EXPECT_EQ(extension->requests[1].path, "me");
    // The og post's answer comes first: it is no login.
    extension->Tell(SocialNotification::REQUEST_RESPONSE, {{"id", "og-1"}}, 1);
    EXPECT_TRUE(model.fb_me.empty());
    // An error answered to the login query is a failed login.
    int failed = 0;
    bridge->addEventListener(FacebookEvent::LOG_IN_FAILED_EVENT, [&](engine::Event&) { ++failed; });
    // Starts at -1, a value no ratio has, so a 1 afterwards must come from the call-back: a failed
    // login also completes the progress.
    double progress = -1;
    model.CallbackOnProgress([&](double ratio) { progress = ratio; });
    extension->Tell(SocialNotification::REQUEST_RESPONSE, {{"error", {{"message", "bad token"}}}}, 2);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(progress, 1);
    EXPECT_TRUE(model.fb_me.empty());
    // A late answer after the login ended changes nothing.
    extension->Tell(SocialNotification::REQUEST_RESPONSE, {{"id", "5"}}, 2);
    EXPECT_TRUE(model.fb_me.empty());
    // The call-back holds a reference to the local variable above, while the model outlives this
    // test, so it must be removed here.
    model.CallbackOnProgress(nullptr);
    ZestrelGame::SetIsMobile(false);
}

// A login query that fails ends the kept login only when the network refused the token; an
// unreachable or slow network, or an answer that is no profile, leaves it for a later try.
TEST(SocialModelTest, OnlyARefusedTokenEndsTheKeptLoginWhenItsProfileFails)
{
    ZestrelGame::ResetForTests();
    ZestrelGame::SetIsMobile(true);
    const json refused = {{"error", {{"message", "invalid access token"}, {"type", "OAuthException"}, {"code", 190}}}};
    // Has the same type as the refusal above and differs in its code, 4 instead of 190, so a
    // decision made on the type would sign the player out over a rate limit.
    const json limited = {{"error", {{"message", "too many calls"}, {"type", "OAuthException"}, {"code", 4}}}};
    const struct {
        const char* what;
        const char* type;
        json answer;
        bool kept;
    } cases[] = {
        {"no answer in time", SocialNotification::REQUEST_FAILED, nullptr, true},
        {"a server error", SocialNotification::REQUEST_FAILED, {{"error", {{"message", "busy"}, {"code", 2}}}}, true},
        {"the network's rate limit with its status", SocialNotification::REQUEST_FAILED, limited, true},
        {"the network's rate limit in a suppressed status", SocialNotification::REQUEST_RESPONSE, limited, true},
        {"an answer that is no profile", SocialNotification::REQUEST_RESPONSE, {{"name", "no id"}}, true},
        {"the token refused with its status", SocialNotification::REQUEST_FAILED, refused, false},
        {"the token refused in a suppressed status", SocialNotification::REQUEST_RESPONSE, refused, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FreshModel();
        // No profile kept from an earlier run of this login.
        DeviceData::deleteObject(FacebookMobile::KEPT_PROFILE_SHARED_OBJECT);
        auto extension = std::make_shared<FakeExtension>();
        // Set before the bridge exists, so that the bridge meets a client that is already signed
        // in.
        extension->mLoggedIn = true;
        const auto bridge = FacebookMobile::Create(extension, false);
        int failed = 0;
        bridge->addEventListener(FacebookEvent::LOG_IN_FAILED_EVENT, [&](engine::Event&) { ++failed; });
        // No post was sent in this test, so the profile query is request 1 here.
        extension->Tell(SocialNotification::LOGGED_IN);
        ASSERT_EQ(extension->requests.size(), 1u);
        extension->Tell(c.type, c.answer, 1);
        EXPECT_EQ(failed, 1);
        EXPECT_FALSE(bridge->isLoggedIn()) << "no profile, no login for this run";
        // In the fake client this flag falls through logOut alone, so it shows whether the bridge
        // signed the player out.
        EXPECT_EQ(extension->mLoggedIn, c.kept);
        // Connect asks a kept login for its profile again instead of signing in anew.
        bridge->init("", "");
        // A kept login leads to a second "me" query and no sign-in. After a refusal the bridge
        // signs in anew, and since the fake answers nothing, no further query follows: one request
        // in total.
        EXPECT_EQ(extension->authentications, c.kept ? 0 : 1);
        EXPECT_EQ(extension->requests.size(), c.kept ? 2u : 1u);
        // The second request exists only for a kept login; reading it in the other cases would run
        // past the end of the vector.
        if (c.kept) {
            EXPECT_EQ(extension->requests[1].path, "me");
        }
    }
    ZestrelGame::SetIsMobile(false);
}

TEST(SocialModelTest, MobileOgActionsGoOutOldestFirst)
{
    ZestrelGame::ResetForTests();
    FreshModel();
    auto& model = *GameDates::getInstance();
    model.user->user_id = "5";
    model.facebook_app_namespace = "zestrel";
    auto extension = std::make_shared<FakeExtension>();
    const auto bridge = FacebookMobile::Create(extension, false);
    // The first action is posted at once and the rest wait in line. The value joins two parts with
    // a colon, and the level number is the part before it: "2:0" posts level "2".
    bridge->ogAction("complete", "level", "1:0");
    bridge->ogAction("complete", "level", "2:0");
    bridge->ogAction("get", "high_score", "3:900");
    bridge->ogAction("help", "friend", "Ann");
    ASSERT_EQ(extension->requests.size(), 1u) << "one post in flight";
    // Each answer releases the next post. The failure of request 2 does so too, and that post is
    // not repeated: request 3 is already the "get" action.
    extension->Tell(SocialNotification::REQUEST_RESPONSE, json::object(), 1);
    extension->Tell(SocialNotification::REQUEST_FAILED, json::object(), 2);
    extension->Tell(SocialNotification::REQUEST_RESPONSE, json::object(), 3);
    ASSERT_EQ(extension->requests.size(), 3u) << "help_friend is not posted";
    EXPECT_EQ(extension->requests[1].params["level"]["data"]["level"], "2");
    EXPECT_EQ(extension->requests[2].path, "5/zestrel:get");
    // Just the end of the address is compared, so the check does not depend on the folder in front
    // of it.
    const std::string image = extension->requests[0].params["level"]["image"];
    EXPECT_EQ(image.substr(image.size() - std::string("img/og/level/1.png").size()), "img/og/level/1.png")
        << "the main map's level straight from the level folder";
    // After the last answer nothing is in flight, and the skipped help action does not block the
    // line.
    EXPECT_FALSE(bridge->SendingOgAction());
}

TEST(SocialModelTest, WithoutAClientOnlyDeveloperBuildsUseTheDebugIdentity)
{
    ZestrelGame::ResetForTests();
    FreshModel();
    auto& model = *GameDates::getInstance();
    const auto release = FacebookMobile::Create(nullptr, false);
    int failed = 0;
    release->addEventListener(FacebookEvent::LOG_IN_FAILED_EVENT, [&](engine::Event&) { ++failed; });
    EXPECT_FALSE(release->isLoggedIn());
    // An id and a token are passed, yet without a client a release build reports a failed login
    // and leaves the player and friend lists empty.
    release->init("42", "debug");
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(model.fb_me.empty());
    EXPECT_TRUE(model.in_game_friends.empty());
}

TEST(SocialModelTest, WebValuesReachThePageAsTypedArgumentsAndAnswersMatchTheirRequest)
{
    ZestrelGame::ResetForTests();
    FreshModel();
    auto& model = *GameDates::getInstance();
    auto page = std::make_shared<engine::DesktopPageBridge>();
    // Has to be set before init: a page without its library would make the bridge wait instead of
    // asking for the login.
    page->setResult("ZGame.social.hasLibrary", true);
    const auto bridge = FacebookWeb::Create(page, false, false);
    bridge->init("", "");
    // The timer's tick is made by hand, so the test does not depend on real time.
    bridge->onReLoginTimer();
    page->invokeCallback(FacebookWeb::LOGIN_STATUS,
        json::array({{{"status", "connected"}, {"authResponse", {{"accessToken", "EAAweb"}}}}}));
    EXPECT_EQ(model.access_token, "EAAweb");
    std::uint64_t profileRequest = 0;
    // The request's number is the first argument of the call. The page keeps its calls in order,
    // so the loop ends with the number of the latest one.
    for (const auto& call : page->calls())
        if (call.function == "ZGame.social.profile")
            profileRequest = call.arguments[0].get<std::uint64_t>();
    ASSERT_NE(profileRequest, 0u);
    // An answer to some other request is not the profile.
    page->invokeCallback(FacebookWeb::PROFILE_ANSWER, json::array({{{"id", "7"}}, profileRequest + 100}));
    EXPECT_FALSE(bridge->ProfileLoaded());
    // The right number is not enough: an answer with an error is refused although it also holds an
    // id.
    page->invokeCallback(FacebookWeb::PROFILE_ANSWER, json::array({{{"error", "x"}, {"id", "7"}}, profileRequest}));
    EXPECT_FALSE(bridge->ProfileLoaded());
    EXPECT_TRUE(model.fb_me.empty());
    // The retry's usable answer loads the player; its e-mail stays out of a release build's trace.
    bridge->checkQueryResponse();
    // The list still holds the first query, so the number is read again to answer the latest one.
    for (const auto& call : page->calls())
        if (call.function == "ZGame.social.profile")
            profileRequest = call.arguments[0].get<std::uint64_t>();
    // Made the shared instance while the profile is handled, so that calls going through that
    // instance are recorded on this page as well and the search for the e-mail below covers them.
    engine::PageBridge::setInstance(page);
    model.CallbackOnProgress(nullptr);
    page->invokeCallback(FacebookWeb::PROFILE_ANSWER,
        json::array({{{"id", "7"}, {"email", "secret@mail.example"}}, profileRequest}));
    engine::PageBridge::setInstance(nullptr);
    EXPECT_TRUE(bridge->ProfileLoaded());
    EXPECT_EQ(model.SocialUserId(), "7");
    for (const auto& call : page->calls())
        EXPECT_EQ(call.arguments.dump().find("secret@mail"), std::string::npos) << call.function;

    // Holds both kinds of quotes, a closing script tag and letters outside ASCII: text that would
    // end a string or a script block if it were pasted into code instead of being passed as a
    // value.
    const std::string tricky = "O'Neil \"Q\" </script><script>alert(1)</script> Жанна";
    // Drops the login calls, so the loop below sees those made with the tricky text.
    page->clearCalls();
    int sent = 0;
    bridge->commonAppRequest({"6"}, tricky, [&](const AppRequestHandlerData&) { ++sent; }, nullptr);
    bridge->ogAction("help", "friend", tricky);
    model.user->name = tricky;
    bridge->shareLevelCompleted(3, 100);
    std::uint64_t appRequest = 0;
    bool sawOg = false, sawFeed = false;
    for (const auto& call : page->calls()) {
        if (call.function == "ZGame.social.appRequest") {
            appRequest = call.arguments[0].get<std::uint64_t>();
            // Equality with the original shows the text arrived unescaped and whole, as a JSON
            // value.
            EXPECT_EQ(call.arguments[1]["message"], tricky);
        }
        if (call.function == "ZGame.utils.publishAction") {
            sawOg = true;
            EXPECT_EQ(call.arguments[0], "help_friend:" + tricky);
        }
        if (call.function == "ZGame.social.feed") {
            sawFeed = true;
            EXPECT_EQ(call.arguments[0]["method"], "feed");
            EXPECT_TRUE(call.arguments[0]["name"].is_string());
        }
        // Checked for every call: text from a player belongs in the arguments and must not reach
        // the function name.
        EXPECT_TRUE(engine::PageBridge::isFunctionName(call.function)) << call.function;
    }
    EXPECT_TRUE(sawOg);
    EXPECT_TRUE(sawFeed);
    ASSERT_NE(appRequest, 0u);
    // A real confirmation, but numbered one too high, so it must not count. The next line has the
    // right number and reports the dialog as closed.
    page->invokeCallback(FacebookWeb::APP_REQUEST_ANSWER, json::array({{{"request", "r"}}, appRequest + 1}));
    page->invokeCallback(FacebookWeb::APP_REQUEST_ANSWER, json::array({{{"error_code", 4201}}, appRequest}));
    EXPECT_EQ(sent, 0) << "another request's answer, then a cancelled dialog";
    // The closed dialog ended the first request; a new one gets its own call, whose number is
    // looked up again before it is confirmed.
    bridge->commonAppRequest({"6"}, "m", [&](const AppRequestHandlerData&) { ++sent; }, nullptr);
    for (const auto& call : page->calls())
        if (call.function == "ZGame.social.appRequest")
            appRequest = call.arguments[0].get<std::uint64_t>();
    page->invokeCallback(FacebookWeb::APP_REQUEST_ANSWER, json::array({{{"request", "r"}}, appRequest}));
    EXPECT_EQ(sent, 1);
}

} // namespace

// The page answers each request dialog with the request's id: a request shows as sent only
// on its own confirmation, and the one waiting is told when it will not be: the player
// closed the dialog (the library's code 4201), or the dialog failed or had no answer.
TEST(SocialModelTest, TheWebPagesAnswerTellsARequestSentClosedOrFailed)
{
    ZestrelGame::ResetForTests();
    FreshModel();
    struct Case {
        const char* what;
        json answer;
        int sent;
        std::vector<bool> unsent;
    };
    // Code 4201 tells the watcher true (closed); another error or a null answer tells it false
    // (failed). A confirmation tells it nothing and calls the sent handler instead.
    const Case cases[] = {
        {"confirmed", {{"request", "r1"}, {"to", {"6"}}}, 1, {}},
        {"closed by the player", {{"error_code", 4201}, {"error_message", "User canceled the Dialog flow"}}, 0, {true}},
        {"failed", {{"error", {{"message", "the dialog failed"}}}}, 0, {false}},
        {"no answer", nullptr, 0, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto page = std::make_shared<engine::DesktopPageBridge>();
        page->setResult("ZGame.social.hasLibrary", true);
        const auto bridge = FacebookWeb::Create(page, false, false);
        bridge->init("", "");
        int sent = 0;
        std::vector<bool> told;
        // Sends a request and returns its number. Calls from earlier requests stay in the list, so
        // the last match is the one just made.
        const auto ask = [&] {
            bridge->AskAppRequest({"6"}, "m", [&](const AppRequestHandlerData&) { ++sent; }, nullptr,
                [&](bool cancelled) { told.push_back(cancelled); });
            std::uint64_t id = 0;
            for (const auto& call : page->calls())
                if (call.function == "ZGame.social.appRequest")
                    id = call.arguments[0].get<std::uint64_t>();
            return id;
        };
        const std::uint64_t earlier = ask();
        const std::uint64_t request = ask();
        ASSERT_NE(request, earlier);
        EXPECT_EQ(told, std::vector<bool>{true}) << "the earlier request gave way";
        // Empties the note about the replaced request, so that what follows concerns the second
        // one alone.
        told.clear();
        // An answer to the earlier dialog is not this one's.
        page->invokeCallback(FacebookWeb::APP_REQUEST_ANSWER, json::array({c.answer, earlier}));
        EXPECT_EQ(sent, 0);
        EXPECT_TRUE(told.empty());
        page->invokeCallback(FacebookWeb::APP_REQUEST_ANSWER, json::array({c.answer, request}));
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(told, c.unsent);
    }
}

TEST(SocialModelTest, AWebPageWhoseLibraryIsStillLoadingIsPolledUntilItArrives)
{
    // Adds the comparison's result, 1 or 0, for each call and so counts how often the page was
    // asked for the login status.
    const auto loginAsks = [](const engine::DesktopPageBridge& page) {
        int asks = 0;
        for (const auto& call : page.calls())
            asks += call.function == "ZGame.social.getLoginStatus";
        return asks;
    };
    // Makes a page without its library; the flag says whether the page expects one to arrive. That
    // answer alone separates waiting from playing as a guest.
    const auto pageLoading = [](bool expected) {
        FreshModel();
        auto page = std::make_shared<engine::DesktopPageBridge>();
        page->setResult("ZGame.social.hasLibrary", false);
        page->setResult("ZGame.social.libraryExpected", expected);
        return page;
    };
    ZestrelGame::ResetForTests();
    const auto late = pageLoading(true);
    const auto waiting = FacebookWeb::Create(late, false, false);
    waiting->init("", "");
    EXPECT_TRUE(late->hasCallback(FacebookWeb::LOGIN_STATUS));
    // While the library is awaited the player counts as logged in, although no status has been
    // asked for yet.
    EXPECT_TRUE(waiting->isLoggedIn());
    // Two ticks without a library ask nothing. The first tick after it arrives asks once.
    waiting->onReLoginTimer();
    waiting->onReLoginTimer();
    EXPECT_EQ(loginAsks(*late), 0);
    late->setResult("ZGame.social.hasLibrary", true);
    waiting->onReLoginTimer();
    EXPECT_EQ(loginAsks(*late), 1);

    // A page that loads no social library plays at once, as the browser's guest.
    const auto plain = pageLoading(false);
    const auto guest = FacebookWeb::Create(plain, false, false);
    guest->init("", "");
    // No login call-back is registered, so this bridge is not waiting for a status, in contrast to
    // the one above.
    EXPECT_FALSE(plain->hasCallback(FacebookWeb::LOGIN_STATUS));
    EXPECT_FALSE(guest->isLoggedIn());
}
