#include "engine/core/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

using engine::WorkerPool;

namespace {

struct CountingJob final : WorkerPool::Job {
    std::atomic<int> runs{0};
    std::thread::id ranOn;
    int delayMs = 0;

protected:
    void run() override
    {
        if (delayMs)
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ranOn = std::this_thread::get_id();
        ++runs;
    }
};

} // namespace

// Each job runs exactly once, by a worker or by whoever asks for it first, with threads
// and without (the browser's build has none).
TEST(WorkerPool, EveryJobRunsOnceWhoeverGetsToItFirst)
{
    for (int threads : {0, 1, 3}) {
        SCOPED_TRACE(threads);
        WorkerPool pool(threads);
        EXPECT_EQ(pool.threads(), threads);
        std::vector<std::shared_ptr<CountingJob>> jobs;
        for (int i = 0; i < 200; ++i) {
            jobs.push_back(std::make_shared<CountingJob>());
            pool.submit(jobs.back());
        }
        // Taken in order, some surely before a worker reached them.
        for (const auto& job : jobs)
            EXPECT_TRUE(job->finish(true));
        for (const auto& job : jobs) {
            EXPECT_TRUE(job->done());
            EXPECT_EQ(job->runs.load(), 1);
        }
        if (threads == 0) {
            EXPECT_EQ(jobs.front()->ranOn, std::this_thread::get_id());
        }
    }
}

// Looking without waiting never blocks on a job a worker is running; waiting then gets it.
TEST(WorkerPool, LookingDoesNotWaitForARunningJob)
{
    struct HeldJob final : WorkerPool::Job {
        std::atomic<bool> started{false};
        std::atomic<bool> release{false};
        std::atomic<int> runs{0};

    protected:
        void run() override
        {
            started = true;
            while (!release)
                std::this_thread::yield();
            ++runs;
        }
    };
    WorkerPool pool(1);
    auto held = std::make_shared<HeldJob>();
    pool.submit(held);
    while (!held->started)
        std::this_thread::yield();
    EXPECT_FALSE(held->finish(false));
    EXPECT_FALSE(held->done());
    held->release = true;
    EXPECT_TRUE(held->finish(true));
    EXPECT_EQ(held->runs.load(), 1);
}

// A pool that goes with work queued joins its threads and drops what had not started.
TEST(WorkerPool, GoingAwayJoinsItsThreadsAndDropsQueuedWork)
{
    std::vector<std::shared_ptr<CountingJob>> jobs;
    {
        WorkerPool pool(2);
        for (int i = 0; i < 50; ++i) {
            jobs.push_back(std::make_shared<CountingJob>());
            jobs.back()->delayMs = 2;
            pool.submit(jobs.back());
        }
    }
    int ran = 0;
    for (const auto& job : jobs) {
        EXPECT_LE(job->runs.load(), 1);
        ran += job->runs.load();
    }
    EXPECT_LT(ran, 50);
    // What was dropped can still be had by asking.
    for (const auto& job : jobs)
        EXPECT_TRUE(job->finish(true));
    for (const auto& job : jobs)
        EXPECT_EQ(job->runs.load(), 1);
}
