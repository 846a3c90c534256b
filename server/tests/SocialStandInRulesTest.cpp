// The social stand-in's own rules, on the real program: tokens that expire, dialogs that
// take only the choices their buttons give, and a request sent once to each friend.
#include "SlowClients.h"
#include "SocialProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>
#include <vector>

using nlohmann::json;
using servertest::SocialProcess;

namespace {

class SocialStandInRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        social = std::make_unique<SocialProcess>(
            std::string("StandInRules-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        social->Start();
        social->AddAccount("ann", "secret-a", "Ann");
        bob = social->AddAccount("bob", "secret-b", "Bob");
        social->Command({"befriend", "ann", "bob"});
        const auto login = social->Post("/oauth/login", {{"login", "ann"}, {"password", "secret-a"}});
        ASSERT_EQ(login.first, 200);
        token = login.second["access_token"];
    }
    std::unique_ptr<SocialProcess> social;
    std::string bob, token;
};

TEST_F(SocialStandInRulesTest, ADialogTakesOnlyItsOwnChoices)
{
    const struct {
        json choice;
        int status;
    } choices[] = {{"accept", 200}, {"cancel", 200}, {"fail", 500}, {"bogus", 400}, {"", 400}, {"CANCEL", 400}};
    for (const auto& c : choices) {
        SCOPED_TRACE(c.choice.dump());
        const auto answer =
            social->Post("/dialog/apprequests", {{"access_token", token}, {"to", bob}, {"message", "m"}, {"choice", c.choice}});
        EXPECT_EQ(answer.first, c.status) << answer.second.dump();
    }
    // Without a choice of the page's, the account's setting answers, as before.
    EXPECT_EQ(social->Post("/dialog/apprequests", {{"access_token", token}, {"to", bob}, {"message", "m"}}).first, 200);
}

TEST_F(SocialStandInRulesTest, AFriendNamedManyTimesGetsTheRequestOnce)
{
    std::string to = bob;
    for (int i = 0; i < 49; ++i)
        to += "," + bob;
    const auto answer =
        social->Post("/dialog/apprequests", {{"access_token", token}, {"to", to}, {"message", "m"}, {"choice", "accept"}});
    ASSERT_EQ(answer.first, 200) << answer.second.dump();
    EXPECT_EQ(answer.second["to"], json::array({bob}));
    EXPECT_EQ(social->Query("SELECT COUNT(*) FROM app_requests WHERE to_user = $1", {bob}).at(0).at(0), "1");
}

TEST_F(SocialStandInRulesTest, AnOldTokenProvesNobody)
{
    const auto valid = [this](const std::string& t) {
        return social->Post("/graph", {{"path", "me"}, {"params", {{"access_token", t}}}}).first == 200;
    };
    EXPECT_TRUE(valid(token));
    const auto stale = social->Post("/oauth/login", {{"login", "ann"}, {"password", "secret-a"}}).second["access_token"];
    // Made long ago: as a token from 1970 would be.
    social->Query("UPDATE tokens SET created = 0 WHERE token = $1", {stale});
    EXPECT_FALSE(valid(stale));
    EXPECT_TRUE(valid(token));
}

TEST_F(SocialStandInRulesTest, GuessingAPasswordIsCutOff)
{
    int wrong = 0, refused = 0;
    for (int i = 0; i < 14; ++i) {
        const int status = social->Post("/oauth/login", {{"login", "bob"}, {"password", "guess" + std::to_string(i)}}).first;
        wrong += status == 401;
        refused += status == 429;
    }
    EXPECT_EQ(wrong, 10);
    EXPECT_EQ(refused, 4);
    // Not even the right password opens the account for a while; another account still does.
    EXPECT_EQ(social->Post("/oauth/login", {{"login", "bob"}, {"password", "secret-b"}}).first, 429);
    EXPECT_EQ(social->Post("/oauth/login", {{"login", "ann"}, {"password", "secret-a"}}).first, 200);
}

TEST_F(SocialStandInRulesTest, StrangersGuessesSlowALoginButLeaveItsOwnerIn)
{
    const auto login = [this](const std::string& password, const std::string& from) {
        return social->Post("/oauth/login", {{"login", "bob"}, {"password", password}}, from).first;
    };
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(login("guess" + std::to_string(i), "127.0.0.2"), 401);
    EXPECT_EQ(login("guess", "127.0.0.2"), 429) << "the guessing address is cut off";
    // Another stranger still has his guesses, but each is held back.
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(login("guess", "127.0.0.3"), 401);
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(900));
    EXPECT_EQ(login("secret-b", "127.0.0.1"), 200) << "the owner signs in, only later";
}

TEST_F(SocialStandInRulesTest, AFloodOfLoginsFromARefusedAddressForgivesNobody)
{
    const auto login = [this](const std::string& name, const std::string& from) {
        return social->Post("/oauth/login", {{"login", name}, {"password", "guess"}}, from).first;
    };
    // Bob's refusal there begins after this.
    const auto beforeBob = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(login("bob", "127.0.0.2"), 401);
    ASSERT_EQ(login("bob", "127.0.0.2"), 429);
    for (int i = 0; i < 30; ++i)
        ASSERT_EQ(login("nobody" + std::to_string(i), "127.0.0.3"), 401);
    // Ten thousand more logins of its own from the refused address, sent a thousand at a
    // time on one connection: all turned away but the few that time forgives meanwhile.
    const auto started = std::chrono::steady_clock::now();
    int turnedAway = 0, answered = 0;
    for (int batch = 0; batch < 11; ++batch) {
        // The requests are made before the connection: a handshake with nothing after it is
        // an idle connection, which the stand-in ends after a short wait.
        std::string requests;
        for (int i = 0; i < 1000; ++i) {
            const std::string body = json{{"login", "junk" + std::to_string(batch * 1000 + i)}, {"password", "x"}}.dump();
            requests += "POST /oauth/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                        "Content-Length: " + std::to_string(body.size()) + (i == 999 ? "\r\nConnection: close" : "")
                + "\r\n\r\n" + body;
        }
        servertest::TlsClient client("127.0.0.3", social->Port());
        ASSERT_TRUE(client.Connected());
        ASSERT_TRUE(client.Send(requests));
        // The last request closes the connection; the quiet time only bounds a hang.
        const std::string answers = client.ReadAll(std::chrono::milliseconds(120000));
        for (std::size_t at = 0; (at = answers.find("HTTP/1.1 ", at)) != std::string::npos; at += 9) {
            turnedAway += answers.compare(at + 9, 3, "429") == 0;
            answered += answers.compare(at + 9, 3, "401") == 0;
        }
    }
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(turnedAway + answered, 11000);
    EXPECT_LE(answered, static_cast<int>(seconds / 6) + 2);
    // Bob's count from the other address stays as it was for a minute from its refusal.
    if (std::chrono::steady_clock::now() - beforeBob < std::chrono::seconds(50)) {
        EXPECT_EQ(login("bob", "127.0.0.2"), 429) << "the guesses at bob from there still count";
    }
}

TEST_F(SocialStandInRulesTest, PostsAreBoundedInSizeAndPace)
{
    const json post = {{"access_token", token}, {"choice", "accept"}, {"link", "https://example.org/"}, {"name", "n"}};
    json huge = post;
    huge["description"] = std::string(60000, 'd');
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(social->Post("/dialog/feed", huge).first, 400);
    int posted = 0, refused = 0;
    for (int i = 0; i < 30; ++i) {
        const int status = social->Post("/dialog/feed", post).first;
        posted += status == 200;
        refused += status == 429;
    }
    // One token posts a burst of 20 and then one a second, however long the posts took.
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_GE(posted, 19);
    EXPECT_LE(posted, 21 + static_cast<int>(seconds));
    EXPECT_EQ(posted + refused, 30);
    EXPECT_EQ(social->Query("SELECT COUNT(*) FROM feed_posts").at(0).at(0), std::to_string(posted));
}

TEST_F(SocialStandInRulesTest, AHugeFriendListComesInPages)
{
    // 5,004 more friends who play, made straight in the records.
    social->Query("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5004)"
                  " INSERT INTO accounts (user_id, login, salt, password, first_name, last_name, email, gender, locale,"
                  " plays, picture_key) SELECT printf('9%06d', i), 'many' || i, 's', 'p', 'F', '', '', '', 'en_GB', 1,"
                  " printf('%032x', i) FROM n");
    const std::string ann = social->Query("SELECT user_id FROM accounts WHERE login = 'ann'").at(0).at(0);
    social->Query("INSERT INTO friendships (user_id, friend_id, invite_token) SELECT $1, user_id, 'AVj' || user_id"
                  " FROM accounts WHERE login LIKE 'many%'",
        {ann});
    const auto me = social->Post("/graph", {{"path", "me"}, {"params", {{"access_token", token}}}});
    ASSERT_EQ(me.first, 200);
    const json& first = me.second["friends"];
    ASSERT_EQ(first["data"].size(), 5000u);
    ASSERT_TRUE(first.contains("paging"));
    const auto next = social->Post("/graph", {{"path", first["paging"]["next"]}, {"params", {{"access_token", token}}}});
    ASSERT_EQ(next.first, 200) << next.second.dump();
    // The four after the first page (Bob has never played: he is one to invite); nobody
    // twice, nobody left out.
    EXPECT_EQ(next.second["data"].size(), 4u);
    EXPECT_FALSE(next.second.contains("paging"));
    std::set<std::string> ids;
    for (const json* page : {&first, &next.second})
        for (const auto& f : (*page)["data"])
            ids.insert(f["id"].get<std::string>());
    EXPECT_EQ(ids.size(), 5004u);
    EXPECT_EQ(me.second["invitable_friends"]["data"].size(), 1u);
}

} // namespace
