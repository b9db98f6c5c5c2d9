// The engine's worker pool: a fixed number of threads taking jobs in first-in, first-out order from one queue.
// The engine runs its per-frame asynchronous update on one, the resource manager loads textures and skeletons
// on another. Idle workers sleep on a condition variable; a job may post further jobs to its own queue and
// WaitForCompletion covers them. A job that throws is reported as an error and the worker goes on.
#pragma once

#include "Core/ThreadPool.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace KestrinEngine::ThreadPool {

class DynamicJobQueue : public ThreadPool {
public:
    explicit DynamicJobQueue(unsigned threadCount);
    ~DynamicJobQueue() override;

    DynamicJobQueue(const DynamicJobQueue&) = delete;
    DynamicJobQueue& operator=(const DynamicJobQueue&) = delete;

    void StartAndWait() override;
    void StartDetached() override;
    void Start() override;
    // With no worker running (none made, or not started yet) the waiting thread runs the queued jobs itself,
    // so the wait always ends. Neither this nor Stop may be called from one of the queue's own jobs.
    void WaitForCompletion() override;
    void Stop() override;
    void AddJob(std::function<void()> job) override;
    int PendingJobs() override;
    // True when no job waits and none is running.
    bool IsIdle();

    unsigned ThreadCount() const { return threadCount_; }
    // False once Stop has begun: workers take no further job.
    bool IsRunning() const { return running_.load(); }

    // The engine's queue: one worker fewer than the logical processors, but never none.
    static unsigned EngineWorkerCount(unsigned processors);
    // The resource loader: processors / 2 + 1.
    static unsigned LoaderWorkerCount(unsigned processors);

private:
    void Worker();
    // Runs one job, reporting what it throws.
    static void RunJob(const std::function<void()>& job);
    // Takes the front job; the caller holds jobsLock_ and the queue is not empty.
    std::function<void()> TakeFront();

    const unsigned threadCount_;
    std::vector<std::thread> threads_;
    std::deque<std::function<void()>> jobs_;
    std::mutex jobsLock_; // guards jobs_, busyCount_, liveWorkers_ and running_ changes
    std::condition_variable workAvailable_; // a job was added, or the queue stops
    std::condition_variable idle_; // the queue ran empty with no job running, or a worker left
    unsigned busyCount_ = 0; // workers running a job
    unsigned liveWorkers_ = 0; // worker threads that have not yet left their loop
    std::atomic<int> pendingCount_{0}; // jobs_.size(), readable without the lock
    std::atomic<bool> running_{true};
    bool started_ = false;
};

} // namespace KestrinEngine::ThreadPool
