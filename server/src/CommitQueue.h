#pragma once

#include "Storage.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace gameserver {

// Requests of many threads on one database connection, committed together: one thread runs
// every request waiting at the time, each under its own savepoint, in one transaction with
// one commit, and starts on the next group as soon as it has answered this one. Requests
// run in their order of arrival and each is answered only after its commit.
class CommitQueue {
public:
    struct Job {
        const std::function<void(SqlTransaction&)>* work;
        std::exception_ptr error;
        bool done = false;
        std::condition_variable wake;
    };
    using Runner = std::function<void(const std::vector<Job*>&)>;

    CommitQueue(std::size_t batchLimit, Runner runner);
    ~CommitQueue();

    // Returns once the work is committed; rethrows what the work threw.
    void Run(const std::function<void(SqlTransaction&)>& work);

private:
    void Serve();

    std::size_t mBatchLimit;
    Runner mRunner;
    std::mutex mMutex;
    std::condition_variable mArrived;
    std::deque<Job*> mWaiting;
    bool mStopping = false;
    std::thread mThread;
};

} // namespace gameserver
