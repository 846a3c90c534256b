// The stand-ins beside the game server (the social network, the store and the collector)
// run beside the game and take every player's traffic: players who connect and hold on, or
// send endless heads, must not stall them or make them grow. And all five programs read a
// request in one way only.
#include "CollectorProcess.h"
#include "GuardedServer.h"
#include "PushProcess.h"
#include "ServerProcess.h"
#include "SlowClients.h"
#include "SocialProcess.h"
#include "StoreSandboxProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <thread>
#include <vector>

using namespace servertest;

namespace {

long ResidentMegabytes(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string word;
    while (in >> word)
        if (word == "VmRSS:") {
            long kilobytes = 0;
            in >> kilobytes;
            return kilobytes / 1024;
        }
    return -1;
}

// One stand-in, started for real; what the tests need of it.
struct StandIn {
    std::function<int()> port;
    std::function<pid_t()> pid;
    std::shared_ptr<void> keep;
};

StandIn Start(const std::string& kind, const std::string& name)
{
    if (kind == "social") {
        auto social = std::make_shared<SocialProcess>(name);
        social->Start();
        return {[social] { return social->Port(); }, [social] { return social->Pid(); }, social};
    }
    if (kind == "server") {
        auto server = std::make_shared<ServerProcess>(name, "sqlite");
        server->Start();
        return {[server] { return server->Port(); }, [server] { return server->Pid(); }, server};
    }
    if (kind == "push") {
        auto push = std::make_shared<PushProcess>(name);
        push->Start();
        return {[push] { return push->Port(); }, [push] { return push->Pid(); }, push};
    }
    if (kind == "store") {
        // The store serves under a game server's certificate.
        auto server = std::make_shared<ServerProcess>(name + "-server", "sqlite");
        auto store = std::make_shared<StoreSandboxProcess>(name, *server);
        store->Start();
        auto both = std::make_shared<std::pair<std::shared_ptr<ServerProcess>, std::shared_ptr<StoreSandboxProcess>>>(
            server, store);
        return {[store] { return store->Port(); }, [store] { return store->Pid(); }, both};
    }
    auto collector = std::make_shared<CollectorProcess>(name, "sqlite");
    collector->Start();
    return {[collector] { return collector->Port(); }, [collector] { return collector->Pid(); }, collector};
}

// Whether an ordinary player from 127.0.0.1 gets an answer (any status); the time bounds
// only a hang.
bool Answered(int port)
{
    TlsClient probe("127.0.0.1", port);
    return probe.Connected() && probe.Send(Head(0, "/")) && probe.Status(std::chrono::seconds(60)) > 0;
}

// 140 connections from ten addresses that never send a byte, and ten more that finish the
// handshake and then trickle a head.
class HoldingOn {
public:
    explicit HoldingOn(int port)
    {
        for (int i = 0; i < 140; ++i)
            mSilent.push_back(Connect("127.0.0." + std::to_string(40 + i % 10), port));
        for (int i = 0; i < 10; ++i) {
            mTrickling.push_back(std::make_unique<SteppedTlsClient>("127.0.0." + std::to_string(50 + i), port));
            mTrickling.back()->Queue("G");
        }
    }
    ~HoldingOn()
    {
        for (int fd : mSilent)
            ::close(fd);
    }
    HoldingOn(const HoldingOn&) = delete;
    HoldingOn& operator=(const HoldingOn&) = delete;

    std::vector<SteppedTlsClient*> Trickling() const
    {
        std::vector<SteppedTlsClient*> all;
        for (const auto& client : mTrickling)
            all.push_back(client.get());
        return all;
    }
    bool TricklingBegun() const
    {
        return std::all_of(mTrickling.begin(), mTrickling.end(), [](const auto& c) { return c->Handshaken() && c->Unsent() == 0; });
    }
    // Whether the stand-in still holds every one of them: a silent connection that shows
    // anything at all was closed or reset, for it was sent nothing to answer.
    bool AllHeld()
    {
        mPolled.clear();
        for (int fd : mSilent)
            mPolled.push_back({fd, POLLIN, 0});
        return ::poll(mPolled.data(), mPolled.size(), 0) == 0 &&
            std::none_of(mTrickling.begin(), mTrickling.end(), [](const auto& c) { return c->Ended(); });
    }

private:
    std::vector<int> mSilent;
    std::vector<std::unique_ptr<SteppedTlsClient>> mTrickling;
    std::vector<pollfd> mPolled;
};

class StandInGuardTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        std::signal(SIGPIPE, SIG_IGN);
        // Each test its own folder: ctest runs them side by side.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        name = name.substr(0, name.find('/'));
        standIn = Start(GetParam(), name.substr(0, 12) + "-" + GetParam());
    }
    StandIn standIn;
};

TEST_P(StandInGuardTest, ConnectionsThatHoldOnLeaveOthersServed)
{
    const int port = standIn.port();
    // Players are judged only while every connection holding on is still open: the
    // stand-in's own handshake and request deadlines would otherwise, in the end, free
    // whatever those connections held up. A machine too slow to finish a round before
    // those deadlines tries again; nothing else ends a round.
    bool judged = false;
    for (int round = 0; round < 3 && !judged; ++round) {
        if (round > 0)
            std::cout << "a connection holding on was let go before the players were answered: round " << round + 1 << "\n";
        HoldingOn holding(port);
        auto clients = holding.Trickling();
        ASSERT_TRUE(StepUntil(clients, [&] { return !holding.AllHeld() || holding.TricklingBegun(); }))
            << "the trickling connections neither got their handshake nor were let go";
        if (!holding.AllHeld())
            continue;
        std::vector<std::unique_ptr<SteppedTlsClient>> probes;
        for (int i = 0; i < 3; ++i) {
            probes.push_back(std::make_unique<SteppedTlsClient>("127.0.0.1", port));
            probes.back()->Queue(Head(0, "/"));
            clients.push_back(probes.back().get());
        }
        const auto over = [&] {
            return std::all_of(probes.begin(), probes.end(), [](const auto& p) { return p->Status() > 0 || p->Ended(); });
        };
        ASSERT_TRUE(StepUntil(clients, [&] { return !holding.AllHeld() || over(); }))
            << "the players were neither answered nor let go, nor were those holding on";
        if (!holding.AllHeld())
            continue;
        // Nobody waited for the ones holding on: not the handshakes, not the requests.
        for (const auto& probe : probes)
            EXPECT_GT(probe->Status(), 0) << "a player was let go unanswered";
        judged = true;
    }
    EXPECT_TRUE(judged) << "in three rounds the players were never all answered while the 150 connections holding on "
                           "were still open";
}

TEST_P(StandInGuardTest, EndlessHeadsAreCutOffWithoutGrowingTheProgram)
{
    const int port = standIn.port();
    const long before = ResidentMegabytes(standIn.pid());
    ASSERT_GT(before, 0);
    const std::string head = Head(300000, "/");
    std::vector<std::thread> senders;
    std::vector<int> statuses(8, -2);
    for (int i = 0; i < 8; ++i)
        senders.emplace_back([&, i] {
            TlsClient client("127.0.0." + std::to_string(60 + i), port);
            if (!client.Connected())
                return;
            client.Send(head);
            statuses[static_cast<std::size_t>(i)] = client.Status(std::chrono::seconds(60));
        });
    for (auto& sender : senders)
        sender.join();
    for (int status : statuses)
        EXPECT_TRUE(status == 400 || status == 431 || status == 0) << status;
    EXPECT_LT(ResidentMegabytes(standIn.pid()) - before, 48);
    EXPECT_TRUE(Answered(port));
}

INSTANTIATE_TEST_SUITE_P(Programs, StandInGuardTest, ::testing::Values("social", "store", "collector"),
    [](const auto& info) { return info.param; });

// What a program sends back on one connection until it closes it: the answers, and whether
// it closed. The time only bounds a hang; nothing here waits for a deadline.
struct Exchanged {
    std::string received;
    bool closed = false;
    int Status() const { return received.starts_with("HTTP/1.") && received.size() >= 12 ? std::atoi(received.c_str() + 9) : 0; }
    std::size_t Answers() const
    {
        std::size_t count = 0;
        for (std::size_t at = 0; (at = received.find("HTTP/1.1 ", at)) != std::string::npos; at += 9)
            ++count;
        return count;
    }
};

Exchanged Exchange(int port, const std::string& bytes)
{
    SteppedTlsClient client("127.0.0.2", port);
    client.Queue(bytes);
    Exchanged exchanged;
    exchanged.closed = StepUntil({&client}, [&] { return client.Ended(); }, std::chrono::seconds(60));
    exchanged.received = client.Received();
    return exchanged;
}

std::string Post(const std::string& headers, const std::string& body = "")
{
    return "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers + "\r\n" + body;
}

class RequestFramingTest : public StandInGuardTest {};

// Every spelling of a body's framing but the one, at every program: refused at once with
// its status, and the connection ended there, so that nothing after the head is ever read
// as a request of its own.
TEST_P(RequestFramingTest, AnyOtherFramingIsRefusedAtOnceAndEndsTheConnection)
{
    const int port = standIn.port();
    const std::string next = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    const struct {
        const char* what;
        std::string bytes;
        int status;
    } cases[] = {
        {"a length with a plus", Post("Content-Length: +2000000\r\n"), 400},
        {"a small length with a plus", Post("Content-Length: +5\r\n", "hello") + next, 400},
        {"a negative length", Post("Content-Length: -5\r\n"), 400},
        {"minus one", Post("Content-Length: -1\r\n"), 400},
        {"a list of lengths", Post("Content-Length: 10, 2000000\r\n", "0123456789") + next, 400},
        {"two different lengths", Post("Content-Length: 10\r\nContent-Length: 20\r\n", "0123456789") + next, 400},
        {"a percent-encoded length", Post("Content-Length: %35\r\n", "hello") + next, 400},
        {"an empty length", Post("Content-Length:\r\n"), 400},
        {"a space before the colon", Post("Content-Length : 2000000\r\n"), 400},
        {"a space inside a name", Post("Content Length: 5\r\n", "hello") + next, 400},
        {"a folded length", Post("Content-Length:\r\n 2000000\r\n"), 400},
        {"a folded header", Post("Content-Length: 5\r\nX-Note: a\r\n\tb\r\n", "hello"), 400},
        {"a line without CR", Post("Content-Length: 5\n", "hello") + next, 400},
        {"a line without a colon", Post("Content-Length 5\r\n", "hello") + next, 400},
        {"a length and a transfer coding", Post("Content-Length: 5\r\nTransfer-Encoding: chunked\r\n", "5\r\nhello\r\n0\r\n\r\n"), 400},
        {"a coding other than chunked", Post("Transfer-Encoding: gzip, chunked\r\n", "5\r\nhello\r\n0\r\n\r\n"), 400},
        {"a chunk of a gigabyte", Post("Transfer-Encoding: chunked\r\n", "40000000\r\n"), 413},
        {"a chunk size with a prefix", Post("Transfer-Encoding: chunked\r\n", "0x5\r\nhello\r\n0\r\n\r\n") + next, 400},
        {"a chunk size with a sign", Post("Transfer-Encoding: chunked\r\n", "+5\r\nhello\r\n0\r\n\r\n") + next, 400},
        {"a chunk's data running on", Post("Transfer-Encoding: chunked\r\n", "5\r\nhelloXY0\r\n\r\n") + next, 400},
        {"a trailer", Post("Transfer-Encoding: chunked\r\n", "5\r\nhello\r\n0\r\nX-T: 1\r\n\r\n") + next, 400},
        {"a length above every cap", Post("Content-Length: 2000000\r\n"), 413},
        {"no length", Post("Content-Type: application/json\r\n", "{}") + next, 411},
        {"a compressed body", Post("Content-Encoding: gzip\r\nContent-Length: 5\r\n", "hello"), 415},
        {"a body on a GET",
            "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(next.size()) + "\r\n\r\n" + next, 400},
        {"a header line past the layer's bound", Post("X-Long: " + std::string(9000, 'x') + "\r\n"), 431},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Exchanged exchanged = Exchange(port, c.bytes);
        EXPECT_EQ(exchanged.Status(), c.status) << exchanged.received.substr(0, 300);
        EXPECT_TRUE(exchanged.closed) << "the connection was kept";
        EXPECT_EQ(exchanged.Answers(), 1u) << "what followed the head was served: " << exchanged.received.substr(0, 600);
    }
    // The one way is served, and its connection serves the next request.
    const std::string close = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    const std::string kept[] = {
        Post("Content-Length: 2\r\n", "{}") + close,
        Post("content-length:\t 2 \r\nContent-Length: 02\r\n", "{}") + close,
        Post("Transfer-Encoding: Chunked\r\n", "2;note=x\r\n{}\r\n0\r\n\r\n") + close,
        "DELETE / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n" + close,
    };
    for (const std::string& bytes : kept) {
        SCOPED_TRACE(bytes);
        const Exchanged exchanged = Exchange(port, bytes);
        EXPECT_EQ(exchanged.Answers(), 2u) << exchanged.received.substr(0, 600);
        EXPECT_EQ(exchanged.received.find("Connection: close"), exchanged.received.rfind("Connection: close"))
            << "the first answer ended its connection: " << exchanged.received.substr(0, 600);
        // A kept connection promises the wait between requests that the front keeps.
        EXPECT_NE(exchanged.received.find("Keep-Alive: timeout=" +
                      std::to_string(std::chrono::duration_cast<std::chrono::seconds>(gameserver::ConnectionLimits{}.idle).count()) + ","),
            std::string::npos)
            << exchanged.received.substr(0, 600);
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, RequestFramingTest, ::testing::Values("server", "social", "store", "collector", "push"),
    [](const auto& info) { return info.param; });

} // namespace
