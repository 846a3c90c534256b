/*
 * Callers leave a job from their own stack in a shared queue and sleep, while one worker thread
 * takes batches, runs them unlocked and wakes the callers. Errors travel back inside the job.
 * Destruction lets the worker drain the queue before joining it.
 */
#include "CommitQueue.h"

namespace gameserver {

CommitQueue::CommitQueue(std::size_t batchLimit, Runner runner)
    : mBatchLimit(batchLimit), mRunner(std::move(runner)), mThread([this] { Serve(); })
{
}

CommitQueue::~CommitQueue()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStopping = true;
    }
    mArrived.notify_one();
    mThread.join();
}

void CommitQueue::Run(const std::function<void(SqlTransaction&)>& work)
{
    Job job{&work, nullptr};
    std::unique_lock<std::mutex> lock(mMutex);
    mWaiting.push_back(&job);
    // With others already waiting, the worker has been notified or will look at the queue again
    // after its batch.
    if (mWaiting.size() == 1)
        mArrived.notify_one();
    job.wake.wait(lock, [&job] { return job.done; });
    lock.unlock();
    if (job.error)
        std::rethrow_exception(job.error);
}

void CommitQueue::Serve()
{
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
        mArrived.wait(lock, [this] { return !mWaiting.empty() || mStopping; });
        if (mWaiting.empty())
            return;
        std::vector<Job*> batch;
        while (!mWaiting.empty() && batch.size() < mBatchLimit) {
            batch.push_back(mWaiting.front());
            mWaiting.pop_front();
        }
        lock.unlock();
        mRunner(batch);
        lock.lock();
        // Marked and notified under the lock: a caller destroys its job once it can return.
        for (Job* done : batch) {
            done->done = true;
            done->wake.notify_one();
        }
    }
}

} // namespace gameserver
