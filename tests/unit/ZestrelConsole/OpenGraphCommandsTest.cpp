/*
 * Drives OpenGraphCommands against a fake social client and a fake bridge that record what reaches
 * them, while its alerts collect in a list. Graph requests go to the client, whose notifications
 * come back as alerts; friend and app requests go to the bridge. Both fakes can be told to throw,
 * which shows how a refused call turns into an alert. The friend list test uses the shared
 * GameDates model instead and empties it again at its end.
 */
#include "Common/Constants/CommonConstants.h"
#include "Model/GameDates.h"
#include "Server/facebook/IFacebook.h"
#include "Server/facebook/SocialExtension.h"
#include "ZestrelConsole/commands/OpenGraphCommands.h"

#include <gtest/gtest.h>

#include <stdexcept>

using nlohmann::json;

namespace {

// Stands in for the device's social client. It answers nothing by itself: a test plays the
// response by calling Notify.
class FakeClient : public SocialExtension {
public:
    struct Sent {
        std::string path, method;
        json params;
    };
    bool supported() const override { return true; }
    void init(const std::string&, const std::string&) override {}
    // Listeners are added and never removed, so one that has been disposed of is still called and
    // has to stay silent by itself.
    void subscribe(Listener listener) override { listeners.push_back(std::move(listener)); }
    bool authenticated() const override { return true; }
    void authenticate(const std::string&) override {}
    std::string accessToken() const override { return "EAAtoken-of-the-device-1234567890"; }
    void logOut() override {}
    std::uint64_t graphRequest(const std::string& path, const std::string& method, const json& params) override
    {
        // Throws before recording, so a refused request leaves the sent list as it was.
        if (fail)
            throw std::runtime_error("client refused");
        sent.push_back({path, method, params});
        // The size after the push serves as the request id, so the first request gets 1 and 0 is
        // never handed out.
        return sent.size();
    }
    void feedDialog(const std::string&, const std::string&, const std::string&, const std::string&,
        const std::string&, const std::string&) override {}
    void requestDialog(const std::string&, const std::string&, const std::string&, const std::string&,
        const std::string&) override {}
    void Notify(const SocialNotification& n)
    {
        for (const auto& listener : listeners)
            listener(n);
    }
    std::vector<Listener> listeners;
    std::vector<Sent> sent;
    bool fail = false;
};

// Records the ids and messages of friend and app requests. With fail set, both calls throw as if
// nobody were logged in, and record nothing.
class FakeBridge : public IFacebook {
public:
    void init(const std::string&, const std::string&) override {}
    void requestFriendBehind(const std::string& id) override
    {
        if (fail)
            throw std::runtime_error("not logged in");
        behind.push_back(id);
    }
    void commonAppRequest(const std::vector<std::string>& ids, const std::string& message, OnSent onSent,
        AppRequestHandlerData data) override
    {
        if (fail)
            throw std::runtime_error("not logged in");
        requests.push_back(ids);
        messages.push_back(message);
        // The console's app request must come without a callback and without handler data.
        EXPECT_FALSE(onSent);
        EXPECT_FALSE(data);
    }
    void ogAction(const std::string&, const std::string&, const std::string&) override {}
    bool isLoggedIn() const override { return true; }
    std::vector<std::string> behind;
    std::vector<std::vector<std::string>> requests;
    std::vector<std::string> messages;
    bool fail = false;
};

// The alert callback made here captures the fixture, so the fixture has to outlive the commands.
// Each test that uses Make declares it first, and it is therefore destroyed last.
struct Fixture {
    std::shared_ptr<FakeBridge> bridge = std::make_shared<FakeBridge>();
    std::shared_ptr<FakeClient> client = std::make_shared<FakeClient>();
    std::vector<std::string> alerts;
    std::unique_ptr<OpenGraphCommands> Make(bool mobile = true, bool tokenAllowed = true)
    {
        return std::make_unique<OpenGraphCommands>(
            bridge, client, mobile, [this](const std::string& m) { alerts.push_back(m); }, tokenAllowed);
    }
};

TEST(OpenGraphCommandsTest, ATypedTextBecomesAPathAndAtMostOneField)
{
    // The fixed parameters that go along once the text holds a field; a text without one gets no
    // parameters at all.
    const json all = {{"method", "GET"}, {"format", "json"}, {"suppress_http_code", "1"}, {"access_token", "T"}};
    struct Case {
        const char* text;
        const char* method;
        const char* path;
        json params;
    };
    // The text splits only where a "?" is followed later by a "=". "me?fields" has no "=" and
    // "a=b?c" has it too early, so both stay whole as the path. The value is everything after that
    // "=", so "me?fields=id&limit=5" gives the one field "fields" with the value "id&limit=5".
    const std::vector<Case> cases = {
        {"me", "GET", "me", json::object()},
        {"", "POST", "", json::object()},
        {"me?fields", "GET", "me?fields", json::object()},
        {"me?fields=id,name", "GET", "me", [&] { json p = all; p["fields"] = "id,name"; return p; }()},
        {"me?fields=id&limit=5", "GET", "me", [&] { json p = all; p["fields"] = "id&limit=5"; return p; }()},
        // The field may replace a fixed parameter; the request still goes out by the chosen method.
        {"me?method=DELETE", "GET", "me", [&] { json p = all; p["method"] = "DELETE"; return p; }()},
        {"a=b?c", "GET", "a=b?c", json::object()},
    };
    for (const auto& c : cases) {
        const auto request = OpenGraphCommands::ParseRequest(c.text, c.method, "T");
        EXPECT_EQ(request.path, c.path) << c.text;
        EXPECT_EQ(request.method, c.method) << c.text;
        EXPECT_EQ(request.params, c.params) << c.text;
    }
}

TEST(OpenGraphCommandsTest, RequestsGoThroughTheClientAndItsEventsShowUntilDisposed)
{
    Fixture f;
    auto commands = f.Make();
    commands->customOpenGraphRequest("me?fields=id", "POST");
    ASSERT_EQ(f.client->sent.size(), 1u);
    EXPECT_EQ(f.client->sent[0].path, "me");
    EXPECT_EQ(f.client->sent[0].method, "POST");
    EXPECT_EQ(f.client->sent[0].params["access_token"], f.client->accessToken());

    // The response data is shown as JSON. Its token must be masked in a way that still leaves text
    // that parses.
    f.client->Notify({SocialNotification::REQUEST_RESPONSE, "", {{"id", "7"}, {"access_token", "EAAsecretsecretsecret"}}, 1});
    f.client->Notify({SocialNotification::DIALOG_CANCELED, "", nullptr, 0});
    ASSERT_EQ(f.alerts.size(), 2u);
    EXPECT_EQ(json::parse(f.alerts[0])["id"], "7");
    EXPECT_EQ(f.alerts[0].find("EAAsecretsecretsecret"), std::string::npos) << "a token is shown whole";
    // A notification without data shows its type as the alert.
    EXPECT_EQ(f.alerts[1], SocialNotification::DIALOG_CANCELED);

    f.client->fail = true;
    commands->customOpenGraphRequest("me", "GET");
    // The client's exception must not escape the command. Searching backwards from position 0
    // makes this a test of the alert's beginning, so more text may follow it.
    EXPECT_EQ(f.alerts.back().rfind(OpenGraphCommands::GRAPH_ERROR_ALERT, 0), 0u);

    const std::size_t before = f.alerts.size();
    commands->dispose();
    // The fake still calls the old listener here, so the unchanged count shows that dispose
    // silenced it.
    f.client->Notify({SocialNotification::LOGGED_OUT, "", nullptr, 0});
    EXPECT_EQ(f.alerts.size(), before);
}

TEST(OpenGraphCommandsTest, OutsideMobileOnlyTheBridgeIsUsed)
{
    Fixture f;
    // Outside mobile the commands do not subscribe to the client, and a graph request ends in an
    // alert without reaching it.
    auto commands = f.Make(false);
    EXPECT_FALSE(commands->Listening());
    commands->customOpenGraphRequest("me", "GET");
    EXPECT_EQ(f.alerts, std::vector<std::string>{OpenGraphCommands::ONLY_MOBILE_ALERT});
    EXPECT_TRUE(f.client->sent.empty());
    commands->requestFriendBehind("12");
    commands->commonAppRequest({"12", "13"});
    EXPECT_EQ(f.bridge->behind, std::vector<std::string>{"12"});
    EXPECT_EQ(f.bridge->requests, (std::vector<std::vector<std::string>>{{"12", "13"}}));
    EXPECT_EQ(f.bridge->messages, std::vector<std::string>{"Message"});

    // Either bridge call that throws adds one connect alert. The first entry expected below is
    // left from the graph request above.
    f.bridge->fail = true;
    commands->requestFriendBehind("12");
    commands->commonAppRequest({"12"});
    EXPECT_EQ(f.alerts, (std::vector<std::string>{OpenGraphCommands::ONLY_MOBILE_ALERT,
                            OpenGraphCommands::CONNECT_ALERT, OpenGraphCommands::CONNECT_ALERT}));
}

TEST(OpenGraphCommandsTest, TheFriendListIsNoneUntilThePlayerModelHasOne)
{
    Fixture f;
    auto commands = f.Make();
    auto& model = *GameDates::getInstance();
    // The model is shared by the whole process, so the test sets both the list and its flag before
    // relying on them.
    model.friends.clear();
    model.friends_loaded = false;
    EXPECT_FALSE(commands->getFriendList().has_value());
    model.friends_loaded = true;
    // Loaded but empty is an empty list, which differs from having no list yet.
    EXPECT_TRUE(commands->getFriendList().value().empty());
    Friend ann;
    ann.user_id = "11";
    ann.name = "Ann";
    Friend bob;
    bob.user_id = "12";
    bob.name = "Bob";
    model.friends = {ann, bob};
    const auto items = commands->getFriendList().value();
    ASSERT_EQ(items.size(), 2u);
    // Items keep the order of the model's friends, with the name as the text and the user id as
    // the id.
    EXPECT_EQ(items[1].text, "Bob");
    EXPECT_EQ(items[1].id, "12");
    model.friends.clear();
    model.friends_loaded = false;
}

// The console's graph requests carry the player's token only in developer builds; a release
// build leaves it out even where the console's classes are reached.
TEST(OpenGraphCommandsTest, TheTokenRidesAlongOnlyInDeveloperBuilds)
{
    Fixture f;
    // The last constructor argument is left out on purpose: Make passes it explicitly, and this
    // test is about its default.
    auto commands = std::make_unique<OpenGraphCommands>(f.bridge, f.client, true, [](const std::string&) {});
    // The text needs a field, because a bare "me" would carry no parameters in any build.
    commands->customOpenGraphRequest("me?fields=id", "GET");
    ASSERT_EQ(f.client->sent.size(), 1u);
    EXPECT_EQ(f.client->sent[0].params.contains("access_token"), CommonConstants::DEVELOPER_BUILD);
}

} // namespace
