// The stand-ins beside the game server (the social network, the store and the collector)
// run beside the game and take every player's traffic: players who connect and hold on, or
// send endless heads, must not stall them or make them grow.
#include "CollectorProcess.h"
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

} // namespace
