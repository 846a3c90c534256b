#include "engine/core/MainThreadPoll.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using engine::MainThreadPoll;

namespace {

// Records its polls in a shared log; leaves the poll on destruction, as services do.
struct Service : engine::Pollable {
    Service(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    ~Service() override { MainThreadPoll::remove(this); }
    void poll() override
    {
        log.push_back(name);
        if (onPoll)
            onPoll();
    }
    std::string name;
    std::vector<std::string>& log;
    std::function<void()> onPoll;
};

} // namespace

TEST(MainThreadPoll, PollsLiveServicesInOrderAndNewOnesFromTheNextPoll)
{
    std::vector<std::string> log;
    auto a = std::make_shared<Service>("a", log);
    auto b = std::make_shared<Service>("b", log);
    std::shared_ptr<Service> late;
    MainThreadPoll::add(a);
    MainThreadPoll::add(b);
    a->onPoll = [&] {
        if (!late) {
            late = std::make_shared<Service>("late", log);
            MainThreadPoll::add(late);
        }
    };
    MainThreadPoll::pollAll();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));

    log.clear();
    b.reset();
    MainThreadPoll::pollAll();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "late"}));

    log.clear();
    MainThreadPoll::add(a); // added again: moves to the end, still polled once
    MainThreadPoll::pollAll();
    EXPECT_EQ(log, (std::vector<std::string>{"late", "a"}));
}

TEST(MainThreadPoll, AServiceThatLeavesMidPollCostsTheOthersNoTurn)
{
    std::vector<std::string> log;
    auto a = std::make_shared<Service>("a", log);
    auto b = std::make_shared<Service>("b", log);
    auto c = std::make_shared<Service>("c", log);
    auto d = std::make_shared<Service>("d", log);
    for (const auto& s : {a, b, c, d})
        MainThreadPoll::add(s);
    // b's answer lets a go (already polled) and c go (not yet): d keeps its turn.
    b->onPoll = [&] {
        a.reset();
        c.reset();
    };
    MainThreadPoll::pollAll();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "d"}));

    log.clear();
    b->onPoll = nullptr;
    MainThreadPoll::pollAll();
    EXPECT_EQ(log, (std::vector<std::string>{"b", "d"}));
}
