// The stand-ins beside the game server (the social network, the store and the collector)
// run beside the game and take every player's traffic: players who connect and hold on, or
// send endless heads, must not stall them or make them grow.
#include "CollectorProcess.h"
#include "ServerProcess.h"
#include "SlowClients.h"
#include "SocialProcess.h"
#include "StoreSandboxProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

using namespace servertest;
using Clock = std::chrono::steady_clock;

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

// Whether an ordinary player from 127.0.0.1 gets an answer (any status) within the time.
bool Answered(int port, std::chrono::milliseconds time)
{
    TlsClient probe("127.0.0.1", port);
    return probe.Connected() && probe.Send(Head(0, "/")) && probe.Status(time) > 0;
}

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
    const auto started = Clock::now();
    // 140 connections from ten addresses that never send a byte, and ten more that finish
    // the handshake and then trickle a head.
    std::vector<int> silent;
    for (int i = 0; i < 140; ++i)
        silent.push_back(Connect("127.0.0." + std::to_string(40 + i % 10), port));
    std::vector<std::unique_ptr<TlsClient>> trickling;
    for (int i = 0; i < 10; ++i) {
        trickling.push_back(std::make_unique<TlsClient>("127.0.0." + std::to_string(50 + i), port));
        ASSERT_TRUE(trickling.back()->Connected());
        trickling.back()->Send("G");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int answered = 0;
    for (int i = 0; i < 3; ++i)
        answered += Answered(port, std::chrono::milliseconds(2500));
    EXPECT_EQ(answered, 3);
    // Nobody waited for the ones holding on: not the handshakes, not the probes.
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(8));
    for (int fd : silent)
        ::close(fd);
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
            statuses[static_cast<std::size_t>(i)] = client.Status(std::chrono::milliseconds(5000));
        });
    for (auto& sender : senders)
        sender.join();
    for (int status : statuses)
        EXPECT_TRUE(status == 400 || status == 431 || status == 0) << status;
    EXPECT_LT(ResidentMegabytes(standIn.pid()) - before, 48);
    EXPECT_TRUE(Answered(port, std::chrono::milliseconds(3000)));
}

INSTANTIATE_TEST_SUITE_P(Programs, StandInGuardTest, ::testing::Values("social", "store", "collector"),
    [](const auto& info) { return info.param; });

} // namespace
