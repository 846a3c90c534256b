// The game server against players who try to stop it: oversized and deeply nested requests,
// floods of inbox entries, and clients that connect and then hold on without finishing.
#include "GuardedServer.h"
#include "ServerProcess.h"
#include "SlowClients.h"
#include "SocialPool.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

using nlohmann::json;
using servertest::Answer;
using servertest::DigestClient;
using servertest::ServerProcess;
using servertest::ClosedWithin;
using servertest::Connect;
using servertest::Head;
using servertest::TlsClient;
using Clock = std::chrono::steady_clock;

namespace {

std::string NewGuestId()
{
    static int counter = 0;
    return "-" + std::to_string(std::chrono::system_clock::now().time_since_epoch().count() % 1000000000000LL) +
        std::to_string(++counter);
}

std::string U(const DigestClient& client, const std::string& rest = "")
{
    return "/v0.3/user/" + client.User() + "/" + rest;
}

std::unique_ptr<ServerProcess> StartServer(const std::string& name, const std::string& backend,
    std::vector<std::string> extra = {})
{
    auto server = std::make_unique<ServerProcess>(name, backend, std::move(extra));
    server->Start();
    return server;
}

json Entry(const std::string& uri, const json& data)
{
    return {{"class", json::array({"request"})}, {"properties", {{"uri", uri}, {"method", "PUT"}, {"data", data}}}};
}

json Chunk(const std::string& id, const json& entries)
{
    return {{"class", json::array({"request", "collection"})}, {"id", id}, {"properties", entries}};
}

// A JSON text nested depth levels deep, as no serialiser would write it for us.
std::string Nested(int depth)
{
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

class HostileRequestTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        if (ServerProcess::StorageFor(GetParam(), "").empty())
            GTEST_SKIP() << "no PostgreSQL here: set ZESTREL_TEST_POSTGRES (scripts/test does)";
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        social = std::make_unique<servertest::SocialPool>(name.substr(0, name.find('/')) + "-" + GetParam());
        server = StartServer(name.substr(0, name.find('/')), GetParam(), social->Arguments());
    }
    std::unique_ptr<servertest::SocialPool> social;
    std::unique_ptr<ServerProcess> server;
};

TEST_P(HostileRequestTest, RequestsThatCrashedTheServerAreRefusedAndItKeepsServing)
{
    DigestClient player = DigestClient::Guest(*server, NewGuestId());
    const std::string own = U(player);
    const std::string longUri = own + "gifts/" + std::string(30000, 'a') + "/enable/?format=json";
    json tooMany = json::array();
    for (int i = 0; i < 31; ++i)
        tooMany.push_back(Entry(own + "levels/1/start/?format=json", json::object()));
    json thirty = json::array();
    for (int i = 0; i < 30; ++i)
        thirty.push_back(Entry(own + "levels/1/start/?format=json", json::object()));
    // Within the bound: a value nested 60 deep is only data.
    json nestedOk = json::array();
    for (int i = 0; i < 59; ++i)
        nestedOk = json::array({nestedOk});

    const struct {
        const char* what;
        std::string target;
        std::string body; // form-encoded as the client sends it
        int status;
    } cases[] = {
        {"entry uri of 30,000 characters", own + "batch?format=json",
            Chunk("long", json::array({Entry(longUri, json::object())})).dump(), 200},
        {"entry data nested 100,000 deep", own + "batch?format=json",
            R"({"id":"deep","properties":[{"properties":{"uri":")" + own + R"(?format=json","method":"PUT","data":)" +
                Nested(100000) + "}}]}",
            400},
        {"body nested 65 deep", own + "?format=json", R"({"lives":2,"x":)" + Nested(64) + "}", 400},
        {"body nested 60 deep", own + "?format=json", json({{"lives", 2}, {"x", nestedOk}}).dump(), 200},
        {"31 entries", own + "batch?format=json", Chunk("many", tooMany).dump(), 413},
        {"30 entries", own + "batch?format=json", Chunk("thirty", thirty).dump(), 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool batch = c.target.find("batch") != std::string::npos;
        const Answer answer = player.SendText(batch ? "POST" : "PUT", c.target, c.body);
        EXPECT_EQ(answer.status, c.status) << answer.body.dump().substr(0, 300);
        if (std::string(c.what).rfind("entry uri", 0) == 0) {
            const json& result = answer.body["properties"][0]["properties"];
            EXPECT_EQ(result["status"], 414);
            EXPECT_EQ(result["uri"].get<std::string>().size(), longUri.size());
        }
        // Still up, and still this player's server.
        ASSERT_EQ(player.Send("GET", U(player, "?format=json")).status, 200);
    }
    const json user = player.Send("GET", U(player, "?format=json")).body["properties"];
    EXPECT_EQ(user["lives"], 2);
}

TEST_P(HostileRequestTest, WhatIsKeptIsBoundedAndOnlyTheGamesMapsCount)
{
    DigestClient player = DigestClient::Guest(*server, NewGuestId());
    const std::string own = U(player);
    const std::string huge(100000, 'd');
    const struct {
        const char* what;
        std::string method, target;
        json data;
        int status;
    } cases[] = {
        {"a device id of 100 KB", "PUT", own + "devices?format=json", {{"deviceId", huge}, {"platform", "android"}}, 400},
        {"a device mac of 100 KB", "PUT", own + "devices?format=json", {{"deviceId", "d1"}, {"mac", huge}}, 400},
        {"a device", "PUT", own + "devices?format=json", {{"deviceId", "d1"}, {"platform", "android"}, {"mac", "m"}}, 200},
        {"a batch id of 100 KB", "POST", own + "batch?format=json", Chunk(huge, json::array()), 400},
        {"a start on a map the game lacks", "PUT", own + "levels/1/start/?format=json&mapId=3002", nullptr, 400},
        {"a start on the bonus map", "PUT", own + "levels/1/start/?format=json&mapId=1", nullptr, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(player.Send(c.method, c.target, c.data).status, c.status);
    }
    // An entry whose uri is a number fails alone; the one beside it is written.
    json entries = json::array({Entry(own + "levels/2/start/?format=json", json::object())});
    entries.push_back({{"properties", {{"uri", 12}, {"method", "PUT"}}}});
    const Answer batch = player.Send("POST", own + "batch?format=json", Chunk("numbers", entries));
    ASSERT_EQ(batch.status, 200) << batch.body.dump();
    EXPECT_EQ(batch.body["properties"][0]["properties"]["status"], 200);
    EXPECT_EQ(batch.body["properties"][1]["properties"]["status"], 400);
}

TEST_P(HostileRequestTest, GiftsAndRequestsGoOnlyToFriendsAndNoSenderFillsAnInbox)
{
    DigestClient sender = social->Take(*server);
    DigestClient recipient = social->Take(*server);
    // Friends list each other.
    std::map<std::string, json> lists;
    const auto befriend = [&lists](DigestClient& a, DigestClient& b) {
        lists[a.User()].push_back({{"id", b.User()}, {"name", "B"}});
        lists[b.User()].push_back({{"id", a.User()}, {"name", "A"}});
        const int status = a.Send("PUT", U(a, "friends?format=json"), lists[a.User()]).status;
        return status != 200 ? status : b.Send("PUT", U(b, "friends?format=json"), lists[b.User()]).status;
    };
    const auto send = [&](DigestClient& from, const std::string& kind, const std::string& to, int count) {
        json list = json::array();
        for (int i = 0; i < count; ++i)
            list.push_back({{"toUserId", to}, {"type", "LIFE"}, {"value", "1"}});
        return from.Send("PUT", U(from, kind + "?format=json"), list).status;
    };
    EXPECT_EQ(send(sender, "gifts", "-12345678901", 1), 404);
    EXPECT_EQ(send(sender, "requests", "nobody", 1), 404);
    // A stranger's gifts and requests are refused.
    EXPECT_EQ(send(sender, "gifts", recipient.User(), 1), 403);
    EXPECT_EQ(send(sender, "requests", recipient.User(), 1), 403);
    ASSERT_EQ(befriend(sender, recipient), 200);
    // One sender's open gifts to one player are bounded; requests count apart.
    EXPECT_EQ(send(sender, "gifts", recipient.User(), 50), 200);
    EXPECT_EQ(send(sender, "gifts", recipient.User(), 1), 429);
    EXPECT_EQ(send(sender, "requests", recipient.User(), 1), 200);
    const json inbox = recipient.Send("GET", U(recipient, "inbox?format=json")).body["properties"];
    ASSERT_EQ(inbox[0]["properties"].size(), 50u);
    // A handled gift makes room for the next.
    const std::string first = inbox[0]["properties"][0]["properties"]["id"];
    ASSERT_EQ(recipient.Send("PUT", U(recipient, "gifts/" + first + "/enable/?format=json")).status, 200);
    EXPECT_EQ(send(sender, "gifts", recipient.User(), 1), 200);

    // Fresh guests who are nobody's friends cannot fill an inbox at all.
    for (int i = 0; i < 5; ++i) {
        DigestClient flooder = DigestClient::Guest(*server, NewGuestId());
        EXPECT_EQ(send(flooder, "gifts", recipient.User(), 50), 403);
    }
    // Many friends together cannot grow one inbox without end either.
    int refused = 0;
    for (int i = 0; i < 21 && refused == 0; ++i) {
        DigestClient flooder = social->Take(*server);
        ASSERT_EQ(befriend(flooder, recipient), 200);
        refused += send(flooder, "gifts", recipient.User(), 50) == 429;
    }
    EXPECT_EQ(refused, 1);
    const json full = recipient.Send("GET", U(recipient, "inbox?format=json")).body["properties"];
    EXPECT_LE(full[0]["properties"].size() + full[1]["properties"].size(), 1000u);
}

TEST(RegistrationFloodTest, OneAddressRegistersOnlySoManyPlayers)
{
    auto server = StartServer("RegistrationFlood", "sqlite", {"--registration-burst", "5", "--registrations-per-minute", "1"});
    int made = 0, refused = 0;
    for (int i = 0; i < 8; ++i) {
        DigestClient anonymous(*server);
        const int status = anonymous.Send("POST", "/v0.3/user/register?format=json", {{"userId", NewGuestId()}}).status;
        made += status == 200;
        refused += status == 429;
    }
    EXPECT_EQ(made, 5);
    EXPECT_EQ(refused, 3);
    EXPECT_EQ(server->Query("SELECT COUNT(*) FROM users", {}).at(0).at(0), "5");
    // Whoever is registered already plays on.
    DigestClient anonymous(*server);
    EXPECT_EQ(anonymous.Send("GET", "/v0.3/config").status, 200);
}

// Requests from many loopback addresses, quickly: one TLS context, each connection resuming
// the session of the one before.
class ManyAddresses {
public:
    explicit ManyAddresses(int port) : mPort(port), mContext(SSL_CTX_new(TLS_client_method())) {}
    ~ManyAddresses()
    {
        if (mSession)
            SSL_SESSION_free(mSession);
        SSL_CTX_free(mContext);
    }
    ManyAddresses(const ManyAddresses&) = delete;
    ManyAddresses& operator=(const ManyAddresses&) = delete;

    // The status of the answer to one request from the address, 0 when none came.
    int Status(const std::string& from, const std::string& request)
    {
        const int fd = Connect(from, mPort);
        SSL* ssl = SSL_new(mContext);
        SSL_set_fd(ssl, fd);
        if (mSession)
            SSL_set_session(ssl, mSession);
        int status = 0;
        char buffer[4096];
        if (SSL_connect(ssl) == 1 && SSL_write(ssl, request.data(), static_cast<int>(request.size())) > 0) {
            const int n = SSL_read(ssl, buffer, sizeof buffer - 1);
            if (n >= 12) {
                buffer[n] = 0;
                status = std::atoi(buffer + 9);
            }
            if (SSL_SESSION* session = SSL_get1_session(ssl)) {
                if (mSession)
                    SSL_SESSION_free(mSession);
                mSession = session;
            }
        }
        SSL_free(ssl);
        ::close(fd);
        return status;
    }

private:
    int mPort;
    SSL_CTX* mContext;
    SSL_SESSION* mSession = nullptr;
};

// A registration that the limiter counts and that makes nobody: the placeholder token.
std::string UnprovenRegistration(const std::string& id)
{
    return "POST /v0.3/user/" + id + "/?format=json HTTP/1.1\r\nHost: 127.0.0.1\r\nAccessToken: debug\r\n"
           "Content-Length: 0\r\nConnection: close\r\n\r\n";
}

TEST(RegistrationFloodTest, RegistrationsFromThousandsOfAddressesForgiveNobody)
{
    auto server = StartServer("RegistrationForgive", "sqlite",
        {"--registration-burst", "3", "--registrations-per-minute", "0.01", "--max-connections", "4096"});
    const int port = server->Port();
    ManyAddresses victim(port);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(victim.Status("127.0.0.2", UnprovenRegistration("7001")), 403);
    ASSERT_EQ(victim.Status("127.0.0.2", UnprovenRegistration("7001")), 429);

    // More addresses than the limiter keeps, each with a registration of its own.
    constexpr int ADDRESSES = 10050;
    constexpr int THREADS = 16;
    std::atomic<int> counted{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([&, t] {
            ManyAddresses flood(port);
            for (int i = t; i < ADDRESSES; i += THREADS)
                counted += flood.Status("127.1." + std::to_string(i / 250) + "." + std::to_string(1 + i % 250),
                               UnprovenRegistration("7002")) == 403;
        });
    for (auto& thread : threads)
        thread.join();
    ASSERT_EQ(counted.load(), ADDRESSES);
    // The exhausted address is still held to its limit.
    EXPECT_EQ(victim.Status("127.0.0.2", UnprovenRegistration("7001")), 429);
}

INSTANTIATE_TEST_SUITE_P(Storage, HostileRequestTest, ::testing::Values("sqlite", "postgres"),
    [](const auto& info) { return info.param; });

// A certificate the server cannot use is a clear start-up error, not a crash on the way out.
TEST(GuardedServerStart, AnUnusableCertificateIsRefusedWithItsNames)
{
    const auto folder = std::filesystem::temp_directory_path() / ("zestrel-bad-cert-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string garbage = (folder / "garbage.pem").string();
    std::ofstream(garbage) << "not a certificate\n";
    for (const std::string& certificate : {garbage, (folder / "missing.pem").string()}) {
        try {
            gameserver::GuardedServer server(certificate, garbage, gameserver::ConnectionLimits{});
            ADD_FAILURE() << "accepted " << certificate;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(certificate), std::string::npos) << error.what();
        }
    }
    std::filesystem::remove_all(folder);
}

TEST(SlowClientTest, DeadlinesAndCapsEndClientsThatHoldOn)
{
    auto server = StartServer("SlowDeadlines", "sqlite",
        {"--request-timeout", "1.5", "--handshake-timeout", "1", "--max-connections-per-address", "8"});
    const int port = server->Port();
    // Connected, never a byte of TLS.
    const int silent = Connect("127.0.0.2", port);
    // Handshake done, then one byte of a request every 200 ms, of a head longer than the 50
    // bytes it would take 10 s to trickle.
    TlsClient trickling("127.0.0.2", port);
    ASSERT_TRUE(trickling.Connected());
    std::atomic<std::size_t> trickled{0};
    std::thread trickle([&] {
        const std::string head = Head(8);
        for (std::size_t i = 0; i < head.size() && i < 50 && trickling.Send(head.substr(i, 1)); ++i, ++trickled)
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
    });
    // Both are let go; the generous wait only bounds a server that never lets go.
    EXPECT_TRUE(ClosedWithin(silent, std::chrono::milliseconds(60000)));
    EXPECT_TRUE(ClosedWithin(trickling.Fd(), std::chrono::milliseconds(60000)));
    trickle.join();
    // The request's deadline is for the whole head, not for each byte: it ended the trickle.
    EXPECT_LT(trickled.load(), 50u);
    ::close(silent);

    // Heads are capped in lines, whatever the pace; an ordinary head is answered.
    const struct {
        int headers;
        bool answered;
    } heads[] = {{20, true}, {100, false}, {300000, false}};
    for (const auto& h : heads) {
        SCOPED_TRACE(h.headers);
        TlsClient client("127.0.0.3", port);
        ASSERT_TRUE(client.Connected());
        client.Send(Head(h.headers));
        const int status = client.Status(std::chrono::milliseconds(60000));
        if (h.answered)
            EXPECT_EQ(status, 200);
        else
            EXPECT_TRUE(status == 431 || status == 0) << status;
    }

    // One address holds eight connections at most; others are still served. A held connection
    // waits only the idle time for its first request, so the ninth is judged only when all
    // eight were still open after it; a machine too slow to open them in time tries again.
    bool judged = false;
    for (int attempt = 0; attempt < 20 && !judged; ++attempt) {
        std::vector<std::unique_ptr<TlsClient>> held(8);
        std::vector<std::thread> opening;
        for (auto& h : held)
            opening.emplace_back([&h, port] { h = std::make_unique<TlsClient>("127.0.0.4", port); });
        for (auto& t : opening)
            t.join();
        TlsClient ninth("127.0.0.4", port);
        const bool allHeld = std::all_of(held.begin(), held.end(), [](const auto& h) {
            return h->Connected() && !ClosedWithin(h->Fd(), std::chrono::milliseconds(1));
        });
        if (!allHeld)
            continue;
        EXPECT_FALSE(ninth.Connected());
        judged = true;
    }
    EXPECT_TRUE(judged) << "eight connections from one address were never open at once";
    TlsClient other("127.0.0.5", port);
    ASSERT_TRUE(other.Connected());
    other.Send(Head(0));
    EXPECT_EQ(other.Status(std::chrono::milliseconds(60000)), 200);

    // Each connection ended or refused here is a line of the log that says why.
    std::ifstream file(server->Folder() + "/server.log");
    const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (const char* line : {"127.0.0.2: dropped a connection: no TLS handshake within 1000 ms",
             "127.0.0.2: dropped a connection: its request was not in within 1500 ms",
             "127.0.0.3: refused a request (431): the head has more than 64 header lines",
             "127.0.0.4: refused a connection: the address holds its 8 connections"})
        EXPECT_NE(log.find(line), std::string::npos) << line << " is not in the log:\n" << log;
}

// Someone behind a shared address holds its eight connections without a handshake: a
// player from there gets in all the same, in place of the one stalled longest, while the
// others still hold on: their handshake deadline, far off, made no room.
TEST(SlowClientTest, APlayerBehindAnAddressFullOfStalledConnectionsGetsIn)
{
    auto server = StartServer("SlowShared", "sqlite", {"--handshake-timeout", "600", "--max-connections-per-address", "8"});
    std::vector<int> stalled;
    for (int i = 0; i < 8; ++i)
        stalled.push_back(Connect("127.0.0.6", server->Port()));
    // Only a connection stalled for a while makes room: until then the player is refused,
    // and tries again. The number of tries bounds only a server that never makes room.
    std::unique_ptr<TlsClient> player;
    for (int attempt = 0; attempt < 100 && !(player && player->Connected()); ++attempt) {
        if (player)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        player = std::make_unique<TlsClient>("127.0.0.6", server->Port());
    }
    ASSERT_TRUE(player->Connected()) << "the player never got in";
    player->Send(Head(0));
    EXPECT_EQ(player->Status(std::chrono::seconds(60)), 200);
    int closed = 0;
    for (int fd : stalled) {
        closed += ClosedWithin(fd, std::chrono::milliseconds(1));
        ::close(fd);
    }
    EXPECT_EQ(closed, 1) << "one stalled connection makes room for the player";
}

// Sends a PUT whose head has the length line, then keeps sending what follows (more
// requests, as a body or not) as fast as the server takes it. The server must answer 413 and
// end the connection before it has taken as much as the body cap lets a body be, serving
// nothing of what followed: a server that read the body would take well past the cap first.
void ExpectRefusedUnread(int port, const std::string& length)
{
    // A small send buffer: what the kernel holds for a server that does not read is far
    // below the cap.
    servertest::SteppedTlsClient client("127.0.0.2", port, 16 * 1024);
    const std::string head = "PUT /v0.3/config HTTP/1.1\r\nHost: 127.0.0.1\r\n" + length + "\r\n\r\n";
    client.Queue(head);
    std::string following;
    while (following.size() < 16 * 1024)
        following += Head(0, "/");
    const std::size_t most = head.size() + gameserver::ConnectionLimits{}.maxBodyBytes;
    ASSERT_TRUE(servertest::StepUntil({&client}, [&] {
        if (client.Unsent() < following.size() && client.Sent() < most)
            client.Queue(following);
        return client.Ended() || client.Sent() >= most;
    })) << "the server neither ended the connection nor read on";
    const std::string answered = client.Received().substr(0, 300);
    ASSERT_TRUE(client.Ended()) << "the server took " << client.Sent()
                                << " bytes, past the body cap, and kept the connection; it answered: " << answered;
    EXPECT_TRUE(client.Received().starts_with("HTTP/1.1 413")) << answered;
    EXPECT_EQ(client.Received().find("HTTP/1.1", 1), std::string::npos) << "what followed was served: " << answered;
}

// A body announced above the cap is refused as soon as the head is in, unread, and its
// connection ends there.
TEST(SlowClientTest, ABodyAboveTheCapIsRefusedAtOnce)
{
    // Nothing here waits for a deadline: one would end the connection instead.
    auto server = StartServer("OversizedBody", "sqlite", {"--request-timeout", "600"});
    for (const char* length : {"Content-Length: 5000000", "content-length:99999999999999999999999"}) {
        SCOPED_TRACE(length);
        ExpectRefusedUnread(server->Port(), length);
    }
    // A body within the cap is still read.
    TlsClient client("127.0.0.2", server->Port());
    ASSERT_TRUE(client.Connected());
    ASSERT_TRUE(client.Send("PUT /v0.3/config HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 2\r\n\r\n{}"));
    EXPECT_EQ(client.Status(std::chrono::seconds(60)), 404);
}

// However its length is padded, a body above the cap is refused in the same way.
TEST(SlowClientTest, ARefusedBodyEndsItsConnectionHoweverItsLengthIsWritten)
{
    auto server = StartServer("OversizedPadded", "sqlite", {"--request-timeout", "600"});
    const std::string lengths[] = {"Content-Length: 2000000", "Content-Length:" + std::string(60, ' ') + "2000000",
        "content-LENGTH:\t" + std::string(4000, ' ') + "\t 2000000", "Content-Length: " + std::string(70, '0') + "2000000"};
    for (const std::string& length : lengths) {
        SCOPED_TRACE(length.size());
        ExpectRefusedUnread(server->Port(), length);
    }
}

// Each refused request is a line of the log, naming its address and why; a flood of them
// fills only a few lines, and the rest are counted, not lost.
TEST(SlowClientTest, AFloodOfRefusalsTakesFewLinesOfTheLog)
{
    const auto started = Clock::now();
    auto server = StartServer("RefusalLog", "sqlite");
    constexpr int REFUSED = 240, THREADS = 8;
    std::atomic<int> answered{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < REFUSED / THREADS; ++i) {
                TlsClient client("127.0.0.7", server->Port());
                answered += client.Connected() &&
                    client.Send("POST /v0.3/config HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: -1\r\n\r\n") &&
                    client.Status(std::chrono::seconds(60)) == 400;
            }
        });
    for (auto& thread : threads)
        thread.join();
    server->Stop();
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    ASSERT_EQ(answered.load(), REFUSED);
    std::ifstream log(server->Folder() + "/server.log");
    int shown = 0, heldBack = 0;
    for (std::string line; std::getline(log, line);) {
        if (line.find("127.0.0.7: refused a request (400): Content-Length is not one number of digits") != std::string::npos)
            ++shown;
        // "(N such lines held back before this one)", or at the end "N more such lines held back".
        if (auto end = line.find(" such lines held back"); end != std::string::npos) {
            if (end >= 5 && line.compare(end - 5, 5, " more") == 0)
                end -= 5;
            auto begin = end;
            while (begin > 0 && std::isdigit(static_cast<unsigned char>(line[begin - 1])))
                --begin;
            heldBack += std::atoi(line.substr(begin, end - begin).c_str());
        }
    }
    EXPECT_EQ(shown + heldBack, REFUSED) << shown << " shown";
    // A burst of twenty lines, then one a second.
    EXPECT_LE(shown, 20 + static_cast<int>(seconds) + 1) << "in " << seconds << " s";
}

TEST(SlowClientTest, AFullServerDropsTheLongestWaitingConnection)
{
    auto server = StartServer("SlowFull", "sqlite", {"--max-connections", "16", "--handshake-timeout", "30"});
    std::vector<int> silent;
    for (int i = 0; i < 16; ++i)
        silent.push_back(Connect("127.0.0." + std::to_string(10 + i % 4), server->Port()));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    DigestClient anonymous(*server);
    EXPECT_EQ(anonymous.Send("GET", "/v0.3/config").status, 200);
    // Which of the sixteen waited longest is the server's view of who came first.
    int dropped = 0;
    for (int fd : silent) {
        dropped += ClosedWithin(fd, std::chrono::milliseconds(dropped == 0 ? 1000 : 50));
        ::close(fd);
    }
    EXPECT_GE(dropped, 1);
    // Room was made, not waited for: the others were still held, their handshake deadline far off.
    EXPECT_LT(dropped, 16);
}

// 300 connections that never finish, in three kinds, from ten addresses; meanwhile one
// player's requests are timed. Bounded: the slow ones are held for the few seconds the
// 300 requests take, then everything closes.
TEST(SlowClientTest, ThreeHundredSlowConnectionsLeaveOthersServedQuickly)
{
#if defined(__SANITIZE_ADDRESS__)
    // A latency figure: the sanitizers' slow-down says nothing about the server's.
    GTEST_SKIP() << "timed in the optimised build";
#endif
    auto server = StartServer("SlowMany", "sqlite", {"--request-timeout", "60", "--handshake-timeout", "60"});
    const int port = server->Port();
    const auto from = [](int i) { return "127.0.0." + std::to_string(20 + i % 10); };
    const std::string head = Head(0);
    std::vector<int> silent, hello;
    std::vector<std::unique_ptr<TlsClient>> heads;
    for (int i = 0; i < 100; ++i) {
        silent.push_back(Connect(from(i), port));
        hello.push_back(Connect(from(i + 3), port));
        heads.push_back(std::make_unique<TlsClient>(from(i + 7), port));
        ASSERT_TRUE(heads.back()->Connected());
        // A head begun at once: a finished handshake with nothing after it is an idle
        // connection, which the server rightly ends after its short idle wait, and a hundred
        // handshakes on a busy machine can take longer than that.
        ASSERT_TRUE(heads.back()->Send(head.substr(0, 1)));
    }
    std::atomic<bool> done{false};
    std::atomic<int> failures{0};
    std::thread trickle([&] {
        // A TLS record header that promises a ClientHello, then its bytes one by one; and one
        // byte of a request head on each finished handshake.
        const std::string record("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11);
        for (std::size_t step = 0; !done; ++step) {
            for (int fd : hello)
                failures += ::send(fd, record.data() + step % record.size(), 1, MSG_NOSIGNAL) != 1;
            for (auto& client : heads)
                failures += !client->Send(head.substr((step + 1) % 20, 1));
            for (int i = 0; i < 10 && !done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    DigestClient player = DigestClient::Guest(*server, NewGuestId());
    std::vector<double> latencies;
    for (int i = 0; i < 300; ++i) {
        const auto started = Clock::now();
        const int status = player.Send("GET", U(player, "?format=json")).status;
        latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
        ASSERT_EQ(status, 200);
    }
    done = true;
    trickle.join();
    std::sort(latencies.begin(), latencies.end());
    const double p99 = latencies[latencies.size() * 99 / 100];
    std::cout << "with 300 slow connections: p50 " << latencies[latencies.size() / 2] << " ms, p99 " << p99 << " ms\n";
    // The figure is a benchmark's: what guards the server is that every request above was
    // answered while the slow ones, held open all along and not refused, still held on.
    RecordProperty("p99_ms", std::to_string(p99));
    EXPECT_EQ(failures, 0);
    for (int fd : silent)
        ::close(fd);
    for (int fd : hello)
        ::close(fd);
}

} // namespace
