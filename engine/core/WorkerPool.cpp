/*
 * Runs queued jobs on a few threads, with a job's atomic state deciding who executes it. Workers
 * and callers of finish both go through claim, so a job taken by a caller may still sit in the
 * queue; the worker that pops it later fails the claim and moves on. Waiters sleep until complete
 * signals them.
 */
#include "engine/core/WorkerPool.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

bool WorkerPool::Job::claim()
{
    int expected = PENDING;
    return state_.compare_exchange_strong(expected, RUNNING, std::memory_order_acq_rel);
}

void WorkerPool::Job::complete()
{
    {
        // The state changes under the lock so that a waiter that has just found the job unfinished
        // cannot miss the notification before it sleeps.
        std::lock_guard<std::mutex> lock(mutex_);
        state_.store(DONE, std::memory_order_release);
    }
    doneSignal_.notify_all();
}

bool WorkerPool::Job::finish(bool wait)
{
    if (done())
        return true;
    if (claim()) {
        run();
        complete();
        return true;
    }
    if (!wait)
        return false;
    std::unique_lock<std::mutex> lock(mutex_);
    doneSignal_.wait(lock, [this] { return done(); });
    return true;
}

WorkerPool& WorkerPool::shared()
{
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static WorkerPool pool(0);
#else
    // Leaves a core for the calling thread where it can: 8 cores give 3 threads, 2 give 1, and an
    // unknown count, reported as 0, is raised from -1 to 1.
    static WorkerPool pool(std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 3));
#endif
    return pool;
}

WorkerPool::WorkerPool(int threads)
{
    for (int i = 0; i < threads; ++i)
        threads_.emplace_back([this] {
            work();
            // The decoders' error texts live in SDL's per-thread storage, which only threads
            // SDL made free by themselves.
            SDL_TLSCleanup();
        });
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    // Jobs already running are finished before the join returns.
    for (std::thread& thread : threads_)
        thread.join();
}

void WorkerPool::submit(const std::shared_ptr<Job>& job)
{
    if (threads_.empty())
        return; // claimed and run by whoever needs it
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(job);
    }
    wake_.notify_one();
}

void WorkerPool::work()
{
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_)
                return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        if (job->claim()) {
            job->run();
            job->complete();
        }
    }
}

} // namespace engine
