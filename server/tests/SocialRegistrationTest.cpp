// Registrations of social players: the token is checked with the social network without
// holding anyone else up, and registering again keeps the player's other devices signed in.
#include "ServerProcess.h"
#include "SocialProcess.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

using nlohmann::json;
using servertest::DigestClient;
using servertest::ServerProcess;

namespace {

// A social network that takes every connection and never answers: as one flooded by slow
// clients, for as long as the test runs. It starts a long TLS record and then trickles it a
// byte at a time, so that no time-out of the asker's ends the wait either; Stop lets the
// askers go.
class SilentNetwork {
public:
    SilentNetwork() : mFd(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(mFd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(mFd, 1024) != 0 ||
            ::getsockname(mFd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("cannot listen");
        mPort = ntohs(address.sin_port);
        mThread = std::thread([this] { Serve(); });
    }
    ~SilentNetwork()
    {
        Stop();
        ::close(mFd);
    }
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(mPort) + "/"; }
    // The questions asked so far, and the most that were waiting at once.
    int Asked() const { return mAsked; }
    int MostAtOnce() const { return mMost; }
    void Stop()
    {
        mStopping = true;
        if (mThread.joinable())
            mThread.join();
    }

private:
    void Serve()
    {
        // A handshake record of 16 KiB: at ten bytes a second it would take half an hour.
        const char head[] = {0x16, 0x03, 0x03, 0x40, 0x00, 0x02};
        std::vector<pollfd> polled{{mFd, POLLIN, 0}};
        while (!mStopping) {
            for (auto& p : polled)
                p.revents = 0;
            ::poll(polled.data(), polled.size(), 100);
            if (polled[0].revents & POLLIN) {
                const int fd = ::accept(mFd, nullptr, nullptr);
                if (fd >= 0) {
                    ++mAsked;
                    mMost = std::max(mMost.load(), static_cast<int>(polled.size()));
                    ::send(fd, head, sizeof head, MSG_NOSIGNAL);
                    polled.push_back({fd, POLLIN, 0});
                }
            }
            for (std::size_t i = 1; i < polled.size();) {
                char bytes[4096];
                if ((polled[i].revents & (POLLIN | POLLHUP | POLLERR)) && ::recv(polled[i].fd, bytes, sizeof bytes, 0) <= 0) {
                    ::close(polled[i].fd);
                    polled.erase(polled.begin() + static_cast<std::ptrdiff_t>(i));
                    continue;
                }
                ::send(polled[i].fd, "", 1, MSG_NOSIGNAL);
                ++i;
            }
        }
        for (std::size_t i = 1; i < polled.size(); ++i)
            ::close(polled[i].fd);
    }

    int mFd;
    int mPort = 0;
    std::atomic<bool> mStopping{false};
    std::atomic<int> mAsked{0}, mMost{0};
    std::thread mThread;
};

class SocialRegistrationTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        if (ServerProcess::StorageFor(GetParam(), "").empty())
            GTEST_SKIP() << "no PostgreSQL here: set ZESTREL_TEST_POSTGRES (scripts/test does)";
    }
};

TEST_P(SocialRegistrationTest, ASlowSocialNetworkRefusesOnlyTheRegistrationsThatNeedIt)
{
    SilentNetwork network;
    // Registrations are limited per address; here the flood is of the network's making only.
    ServerProcess server("SocialStall-" + GetParam(), GetParam(),
        {"--social-url", network.Url(), "--registration-burst", "1000000"});
    server.Start();
    DigestClient player = DigestClient::Guest(server, "-5150" + std::to_string(getpid()));
    const std::string own = "/v0.3/user/" + player.User() + "/?format=json";

    std::atomic<bool> done{false};
    std::atomic<int> junk{0}, refused{0}, unanswered{0};
    std::vector<std::thread> flood;
    for (int i = 0; i < 30; ++i)
        flood.emplace_back([&, i] {
            DigestClient anonymous(server);
            while (!done) {
                const auto answer = anonymous.Send("POST", "/v0.3/user/" + std::to_string(9000 + i) + "/?format=json",
                    {{"firstname", "X"}}, {{"AccessToken", "junk-" + std::to_string(i) + "-" + std::to_string(junk++)}});
                refused += answer.status == 503;
                unanswered += answer.status == 0;
            }
        });
    // The flood has the network's ear before the player reads.
    for (int i = 0; i < 6000 && (network.Asked() == 0 || refused == 0); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_GT(network.Asked(), 0);
    // Every read is answered while the network is still asked and silent: a read that
    // waited on it would never be.
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(player.Send("GET", own).status, 200) << "read " << i;
    // Two questions at a time from one address.
    EXPECT_LE(network.MostAtOnce(), 2);
    done = true;
    network.Stop();
    for (auto& thread : flood)
        thread.join();
    // The network could not be asked: the registrations were refused for now, not accepted;
    // only those that waited on it may have outlasted their client's patience.
    EXPECT_GT(refused, 0);
    EXPECT_LE(unanswered, network.Asked());
    EXPECT_EQ(refused + unanswered, junk.load());
}

TEST_P(SocialRegistrationTest, RegisteringAgainKeepsTheOtherDevicesSignedIn)
{
    const std::string folder = std::string(ZESTREL_SERVER_TEST_DIR) + "/social-tokens-" + GetParam();
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/tokens.json") << R"({"token-of-777": "777", "token-of-778": "778"})";
    ServerProcess server("SocialAgain-" + GetParam(), GetParam(), {"--social-tokens", folder + "/tokens.json"});
    server.Start();
    const auto registration = [&server](const std::string& id, const json& profile) {
        DigestClient anonymous(server);
        return anonymous.Send("POST", "/v0.3/user/" + id + "/?format=json", profile, {{"AccessToken", "token-of-" + id}});
    };
    const auto first = registration("777", {{"firstname", "Ann"}});
    ASSERT_EQ(first.status, 200);
    DigestClient phone(server, "777", first.body["properties"]["secret"]);
    ASSERT_EQ(phone.Send("PUT", "/v0.3/user/777/?format=json", {{"lives", 3}}).status, 200);

    // A second device, or the page in a second tab, registers with the same token.
    const auto second = registration("777", {{"firstname", "Ann"}});
    ASSERT_EQ(second.status, 200);
    EXPECT_EQ(second.body["properties"]["secret"], first.body["properties"]["secret"]);
    EXPECT_EQ(phone.Send("GET", "/v0.3/user/777/?format=json").status, 200);
    // Each player has a secret of his own.
    EXPECT_NE(registration("778", json::object()).body["properties"]["secret"], first.body["properties"]["secret"]);

    // Profile fields are bounded; a refused one changes nothing.
    const struct {
        const char* field;
        std::size_t size;
        int status;
    } fields[] = {{"firstname", 128, 200}, {"firstname", 500000, 400}, {"email", 5000, 400}, {"picture", 900000, 400}};
    for (const auto& f : fields) {
        SCOPED_TRACE(std::string(f.field) + " " + std::to_string(f.size));
        EXPECT_EQ(registration("777", {{f.field, std::string(f.size, 'a')}}).status, f.status);
    }
    EXPECT_EQ(phone.Send("GET", "/v0.3/user/777/?format=json").body["properties"]["firstname"], std::string(128, 'a'));
}

// A player sees the data of the friends the network lists for him, and nobody else's.
TEST_P(SocialRegistrationTest, FriendsAreTheOnesTheNetworkLists)
{
    servertest::SocialProcess social("FriendsListed-" + GetParam());
    social.Start();
    const std::string ann = social.AddAccount("ann", "secret-a", "Ann");
    const std::string bob = social.AddAccount("bob", "secret-b", "Bob");
    const std::string carl = social.AddAccount("carl", "secret-c", "Carl");
    social.Command({"befriend", "ann", "bob"});
    ServerProcess server("FriendsListed-" + GetParam(), GetParam(),
        {"--social-url", social.Url(), "--social-ca", social.CertificatePath()});
    server.Start();
    // Each signs in to the network, which makes them players, and registers with his token.
    std::map<std::string, std::pair<std::string, DigestClient>> players;
    for (const auto& [login, id] : {std::pair{"ann", ann}, std::pair{"bob", bob}, std::pair{"carl", carl}}) {
        const auto token = social.Post("/oauth/login", {{"login", login}, {"password", std::string("secret-") + login[0]}})
                               .second["access_token"]
                               .get<std::string>();
        DigestClient anonymous(server);
        const auto registered =
            anonymous.Send("POST", "/v0.3/user/" + id + "/?format=json", {{"firstname", login}}, {{"AccessToken", token}});
        ASSERT_EQ(registered.status, 200) << registered.body.dump();
        players.emplace(login, std::pair{token, DigestClient(server, id, registered.body["properties"]["secret"])});
    }
    auto& [annToken, annClient] = players.at("ann");
    const std::string own = "/v0.3/user/" + ann + "/";
    ASSERT_EQ(players.at("carl").second.Send("PUT", "/v0.3/user/" + carl + "/levels/1/win/?format=json",
                                             {{"score", 900}, {"earned", 2}}, {{"AccessToken", players.at("carl").first}})
                  .status,
        200);
    // Ann names Bob and Carl; only Bob is her friend on the network.
    const json named = json::array({{{"id", bob}, {"name", "Bob"}}, {{"id", carl}, {"name", "Carl"}}});
    EXPECT_EQ(annClient.Send("PUT", own + "friends?format=json", named, {{"AccessToken", annToken}}).status, 200);
    const json friends = annClient.Send("GET", own + "friends?format=json").body["properties"];
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_EQ(friends[0]["properties"]["userId"], bob);
    const json scores = annClient.Send("GET", own + "highscores?format=json&startLevel=1&endLevel=3").body["properties"];
    EXPECT_EQ(scores.dump().find(carl), std::string::npos) << scores.dump();
    // Another's token proves nothing of Ann's friends.
    EXPECT_EQ(annClient.Send("PUT", own + "friends?format=json", named, {{"AccessToken", players.at("carl").first}}).status,
        403);
    // A guest has no friends: he lists Ann and sees nothing of hers, nor reaches her inbox.
    DigestClient guest = DigestClient::Guest(server, "-8080" + std::to_string(getpid()));
    const std::string guestPath = "/v0.3/user/" + guest.User() + "/";
    EXPECT_EQ(guest.Send("PUT", guestPath + "friends?format=json", json::array({{{"id", ann}, {"name", "Ann"}}})).status,
        200);
    EXPECT_TRUE(guest.Send("GET", guestPath + "friends?format=json").body["properties"].empty());
    EXPECT_EQ(guest.Send("PUT", guestPath + "gifts?format=json", json::array({{{"toUserId", ann}, {"type", "LIFE"}}})).status,
        403);
}

INSTANTIATE_TEST_SUITE_P(Storage, SocialRegistrationTest, ::testing::Values("sqlite", "postgres"),
    [](const auto& info) { return info.param; });

} // namespace
