// The social stand-in's own rules, on the real program: tokens that expire and are bounded
// per account, dialogs that take only the choices their buttons give, a request sent once to
// each friend, and logins that guessing can't speed up.
#include "SlowClients.h"
#include "SocialProcess.h"
#include "social/SocialApi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <set>
#include <thread>
#include <vector>

using nlohmann::json;
using servertest::SocialProcess;

namespace {

// Logins sent one after another on one connection from an address: the statuses of their
// answers, in order.
std::vector<int> PipelinedLogins(const std::string& from, int port, const std::vector<json>& bodies)
{
    servertest::TlsClient client(from, port);
    std::string requests;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const std::string body = bodies[i].dump();
        requests += "POST /oauth/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                    "Content-Length: " + std::to_string(body.size()) + (i + 1 == bodies.size() ? "\r\nConnection: close" : "")
            + "\r\n\r\n" + body;
    }
    std::vector<int> statuses;
    if (!client.Connected() || !client.Send(requests))
        return statuses;
    const std::string answers = client.ReadAll(std::chrono::milliseconds(30000));
    for (std::size_t at = 0; (at = answers.find("HTTP/1.1 ", at)) != std::string::npos; at += 9)
        statuses.push_back(std::atoi(answers.c_str() + at + 9));
    return statuses;
}

std::vector<json> Guesses(const std::string& login, int count)
{
    std::vector<json> guesses;
    for (int i = 0; i < count; ++i)
        guesses.push_back({{"login", login}, {"password", "guess" + std::to_string(i)}});
    return guesses;
}

int CountOf(const std::vector<int>& statuses, int status)
{
    return static_cast<int>(std::count(statuses.begin(), statuses.end(), status));
}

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
    // It goes at the next login, whoever signs in.
    ASSERT_EQ(social->Post("/oauth/login", {{"login", "bob"}, {"password", "secret-b"}}).first, 200);
    EXPECT_EQ(social->Query("SELECT COUNT(*) FROM tokens WHERE token = $1", {stale}).at(0).at(0), "0");
}

TEST_F(SocialStandInRulesTest, AnAccountKeepsItsNewestTokensAndTheOneInUse)
{
    constexpr int KEPT = socialnet::SocialApi::TOKENS_PER_ACCOUNT;
    const auto signIn = [this] {
        return social->Post("/oauth/login", {{"login", "ann"}, {"password", "secret-a"}}).second.value("access_token", "");
    };
    const auto valid = [this](const std::string& t) {
        return social->Post("/graph", {{"path", "me"}, {"params", {{"access_token", t}}}}).first == 200;
    };
    const std::string ann = social->Query("SELECT user_id FROM accounts WHERE login = 'ann'").at(0).at(0);
    const auto live = [&] { return std::stoi(social->Query("SELECT COUNT(*) FROM tokens WHERE user_id = $1", {ann}).at(0).at(0)); };
    // The game's kept login, then browser sessions that each signed in, one after another,
    // a day or so ago.
    std::vector<std::string> sessions;
    for (int i = 0; i + 1 < KEPT; ++i)
        sessions.push_back(signIn());
    ASSERT_EQ(live(), KEPT);
    const long long now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const auto madeAt = [this](const std::string& t, long long at) {
        social->Query("UPDATE tokens SET created = $2, used = $2 WHERE token = $1", {t, std::to_string(at)});
    };
    madeAt(token, now - 100000);
    for (int i = 0; i + 1 < KEPT; ++i)
        madeAt(sessions[i], now - 90000 + i);
    // The game starts again with its token; then ten more sessions sign in.
    ASSERT_TRUE(valid(token));
    std::vector<std::string> later;
    for (int i = 0; i < 10; ++i)
        later.push_back(signIn());
    EXPECT_EQ(live(), KEPT);
    EXPECT_TRUE(valid(token)) << "the kept login survives";
    for (int i = 0; i + 1 < KEPT; ++i)
        EXPECT_EQ(valid(sessions[i]), i >= 10) << "session " << i << ": those used longest ago go";
    for (const auto& t : later)
        EXPECT_TRUE(valid(t));
    // After the clock went back, every kept token looks newer than the next login's: that
    // one still works.
    social->Query("UPDATE tokens SET used = used + 100000");
    EXPECT_TRUE(valid(signIn()));
    EXPECT_EQ(live(), KEPT);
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

TEST_F(SocialStandInRulesTest, GuessesAtALoginFromManyAddressesAtOnceComeNoFaster)
{
    constexpr int ADDRESSES = 40, EACH = 25;
    const auto guesses = Guesses("bob", EACH);
    std::vector<std::vector<int>> answers(ADDRESSES);
    const auto started = std::chrono::steady_clock::now();
    {
        std::vector<std::thread> strangers;
        for (int a = 0; a < ADDRESSES; ++a)
            strangers.emplace_back([&, a] { answers[a] = PipelinedLogins("127.0.1." + std::to_string(a + 1), social->Port(), guesses); });
        for (auto& stranger : strangers)
            stranger.join();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    int checked = 0, refused = 0;
    for (const auto& statuses : answers) {
        checked += CountOf(statuses, 401);
        refused += CountOf(statuses, 429);
    }
    EXPECT_EQ(checked + refused, ADDRESSES * EACH);
    // Ten guesses before the login is slowed, however many arrive side by side; then one at a
    // time, each held for its wait; and one a minute that time forgives. A busy machine only
    // makes the interval longer.
    const double wait = std::chrono::duration<double>(socialnet::SocialApi::SLOWED_LOGIN).count();
    EXPECT_LE(checked, 10 + static_cast<int>(seconds / wait) + static_cast<int>(seconds / 60) + 1)
        << "in " << seconds << " s";
    EXPECT_GT(checked, 10) << "the slowed login still takes guesses in turn";
    // Once they stop, its owner signs in from an address he has never used.
    EXPECT_EQ(social->Post("/oauth/login", {{"login", "bob"}, {"password", "secret-b"}}, "127.0.0.9").first, 200);
}

TEST_F(SocialStandInRulesTest, ALoginsOwnerSignsInWhereHeIsSignedInWhileStrangersGuess)
{
    ASSERT_EQ(social->Post("/oauth/login", {{"login", "bob"}, {"password", "secret-b"}}, "127.0.0.5").first, 200);
    std::atomic<bool> stop{false};
    std::atomic<int> refused{0}, checked{0};
    std::vector<std::thread> strangers;
    const auto started = std::chrono::steady_clock::now();
    for (int a = 0; a < 20; ++a)
        strangers.emplace_back([&, a] {
            while (!stop) {
                const auto statuses = PipelinedLogins("127.0.2." + std::to_string(a + 1), social->Port(), Guesses("bob", 20));
                refused += CountOf(statuses, 429);
                checked += CountOf(statuses, 401);
            }
        });
    // Strangers are turned away: the login is slowed and its one turn is taken, again and again.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (refused < 100 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const int owner = social->Post("/oauth/login", {{"login", "bob"}, {"password", "secret-b"}}, "127.0.0.5").first;
    stop = true;
    for (auto& stranger : strangers)
        stranger.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_GE(refused, 100);
    EXPECT_EQ(owner, 200) << "he signs in at once where he is signed in";
    // His being signed in elsewhere holds up nobody else's guesses: ten, then one at a time,
    // each held for its wait, and one a minute that time forgives.
    const double wait = std::chrono::duration<double>(socialnet::SocialApi::SLOWED_LOGIN).count();
    EXPECT_LE(checked.load(), 10 + static_cast<int>(seconds / wait) + static_cast<int>(seconds / 60) + 1)
        << "in " << seconds << " s";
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
    // Bob is refused at the address that guessed at him, not everywhere: a stranger elsewhere
    // still has his guesses, only slowed.
    EXPECT_EQ(login("bob", "127.0.0.4"), 401);
}

TEST_F(SocialStandInRulesTest, ARefusedLoginStaysRefusedWhileManyOthersFailOnce)
{
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(social->Post("/oauth/login", {{"login", "bob"}, {"password", "guess"}}, "127.0.0.2").first, 401);
    // Strangers fail once each at names of their own, more of them than the stand-in keeps
    // counts of, so that the counts of logins fill up and make room.
    constexpr int ADDRESSES = 800, EACH = 29, THREADS = 16;
    std::atomic<int> failedOnce{0};
    const auto started = std::chrono::steady_clock::now();
    {
        std::vector<std::thread> threads;
        for (int t = 0; t < THREADS; ++t)
            threads.emplace_back([&, t] {
                for (int a = t; a < ADDRESSES; a += THREADS) {
                    std::vector<json> logins;
                    for (int i = 0; i < EACH; ++i)
                        logins.push_back({{"login", "stranger" + std::to_string(a * EACH + i)}, {"password", "x"}});
                    const std::string from = "127.1." + std::to_string(a / 200) + "." + std::to_string(a % 200 + 1);
                    // A connection the loaded machine let time out brings no answers: again.
                    std::vector<int> statuses;
                    for (int tries = 0; tries < 5 && statuses.empty(); ++tries)
                        statuses = PipelinedLogins(from, social->Port(), logins);
                    failedOnce += CountOf(statuses, 401);
                }
            });
        for (auto& thread : threads)
            thread.join();
    }
    ASSERT_GT(failedOnce, 21000);
    // Bob at the guessing address has used up his guesses: only what time forgives (one a
    // minute) gets checked, where a count that made room would check ten.
    const auto statuses = PipelinedLogins("127.0.0.2", social->Port(), Guesses("bob", 10));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(CountOf(statuses, 429) + CountOf(statuses, 401), 10);
    EXPECT_LE(CountOf(statuses, 401), static_cast<int>(seconds / 60) + 1) << "after " << seconds << " s";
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

TEST(SocialStandInRecordsTest, ATokenOfEarlierRecordsStillProvesItsOwner)
{
    SocialProcess social("StandInRules-earlier-records");
    social.Query("CREATE TABLE tokens (token TEXT PRIMARY KEY, user_id TEXT NOT NULL, created BIGINT NOT NULL)");
    social.Query("INSERT INTO tokens VALUES ('EAAkept0123456789abcdef0123456789abcdef0123456789', '100000000001',"
                 " CAST(strftime('%s', 'now') AS INTEGER) - 86400)");
    ASSERT_EQ(social.AddAccount("ann", "secret-a", "Ann"), "100000000001");
    social.Start();
    const auto me = social.Post("/graph",
        {{"path", "me"}, {"params", {{"access_token", "EAAkept0123456789abcdef0123456789abcdef0123456789"}}}});
    EXPECT_EQ(me.first, 200) << me.second.dump();
    EXPECT_EQ(me.second.value("id", ""), "100000000001");
    EXPECT_EQ(social.Post("/oauth/login", {{"login", "ann"}, {"password", "secret-a"}}).first, 200);
}

} // namespace
