#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A few threads for work that needs no main-thread state (decoding pictures, parsing
// documents). Jobs start in the order they were handed over; whoever needs a result claims
// the job and runs it itself if no thread has started it yet, so a build without threads
// (the browser) still gets every result. The threads are joined when the pool goes; jobs
// not yet started then are dropped.
class WorkerPool {
public:
    // One piece of work with its result; the work runs exactly once.
    class Job {
    public:
        virtual ~Job() = default;
        // Runs the work here unless a thread has it, then waits for it; true once done.
        // With wait false it only looks (and takes the work if nobody has started it).
        bool finish(bool wait);
        bool done() const { return state_.load(std::memory_order_acquire) == DONE; }

    protected:
        // The work: only its own fields, no main-thread state.
        virtual void run() = 0;

    private:
        friend class WorkerPool;
        enum : int { PENDING, RUNNING, DONE };
        bool claim();
        void complete();
        std::atomic<int> state_{PENDING};
        std::mutex mutex_;
        std::condition_variable doneSignal_;
    };

    // The process's pool: as many threads as there are spare cores, at most three.
    static WorkerPool& shared();
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int threads() const { return static_cast<int>(threads_.size()); }
    void submit(const std::shared_ptr<Job>& job);

private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Job>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace engine
