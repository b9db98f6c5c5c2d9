// The engine's worker pool.
#include "Core/DynamicJobQueue.h"

#include "Core/Messages.h"

#include <algorithm>
#include <exception>

namespace KestrinEngine::ThreadPool {

// AddJob appends to a deque guarded by jobsLock_, and each Worker sleeps on workAvailable_, takes
// the front job and runs it with the lock released. An empty deque together with a zero busyCount_
// means idle, which WaitForCompletion awaits on idle_. Jobs added before Start stay queued. Start
// takes effect once and does nothing after Stop, since running_ is never set again.
DynamicJobQueue::DynamicJobQueue(unsigned threadCount) : threadCount_(threadCount)
{
}

DynamicJobQueue::~DynamicJobQueue()
{
    Stop();
}

unsigned DynamicJobQueue::EngineWorkerCount(unsigned processors)
{
    // Eight processors give seven workers, one gives one; testing for 0 first keeps the unsigned
    // subtraction from wrapping.
    return std::max(1u, processors > 0 ? processors - 1 : 0u);
}

unsigned DynamicJobQueue::LoaderWorkerCount(unsigned processors)
{
    return processors / 2 + 1;
}

void DynamicJobQueue::StartAndWait()
{
    Start();
    WaitForCompletion();
}

void DynamicJobQueue::StartDetached()
{
    Start();
    for (auto& thread : threads_)
        thread.detach();
    threads_.clear();
}

void DynamicJobQueue::Start()
{
    std::lock_guard<std::mutex> guard(jobsLock_);
    if (started_ || !running_)
        return;
    started_ = true;
    // Set before the threads exist, so a wait that begins before they first run does not see zero
    // live workers and return early.
    liveWorkers_ = threadCount_;
    for (unsigned index = 0; index < threadCount_; ++index)
        threads_.emplace_back(&DynamicJobQueue::Worker, this);
}

void DynamicJobQueue::RunJob(const std::function<void()>& job)
{
    try {
        job();
    } catch (const std::exception& error) {
        LogMessage(std::string("A background job failed: ") + error.what(), Error);
    } catch (...) {
        LogMessage("A background job failed with an unknown exception", Error);
    }
}

std::function<void()> DynamicJobQueue::TakeFront()
{
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    pendingCount_.store(static_cast<int>(jobs_.size()));
    return job;
}

void DynamicJobQueue::Worker()
{
    std::unique_lock<std::mutex> lock(jobsLock_);
    for (;;) {
        workAvailable_.wait(lock, [this] { return !running_ || !jobs_.empty(); });
        if (!running_)
            break;
        std::function<void()> job = TakeFront();
        // Raised under the same lock that covered the pop, so the queue never looks idle while a
        // job is in hand.
        ++busyCount_;
        lock.unlock();
        RunJob(job);
        job = nullptr; // the job's captures are released before the queue can look idle
        lock.lock();
        --busyCount_;
        if (busyCount_ == 0 && jobs_.empty())
            idle_.notify_all();
    }
    --liveWorkers_;
    idle_.notify_all();
}

void DynamicJobQueue::WaitForCompletion()
{
    std::unique_lock<std::mutex> lock(jobsLock_);
    if (threadCount_ == 0 || !started_) {
        // Nobody else will run these jobs: run them here, including the ones they post.
        while (!jobs_.empty() && running_) {
            std::function<void()> job = TakeFront();
            lock.unlock();
            RunJob(job);
            lock.lock();
        }
        return;
    }
    // The second condition ends the wait after Stop, when workers leave with jobs still queued.
    idle_.wait(lock, [this] { return (jobs_.empty() && busyCount_ == 0) || liveWorkers_ == 0; });
}

void DynamicJobQueue::Stop()
{
    {
        std::lock_guard<std::mutex> guard(jobsLock_);
        // Changed under the lock so that a worker cannot test the flag, miss the notification and
        // then sleep; joining happens unlocked because leaving workers need the lock.
        running_ = false;
    }
    workAvailable_.notify_all();
    while (!threads_.empty()) {
        threads_.back().join();
        threads_.pop_back();
    }
    std::unique_lock<std::mutex> lock(jobsLock_);
    // Detached workers cannot be joined; they still leave before the queue goes.
    idle_.wait(lock, [this] { return liveWorkers_ == 0; });
    // Unrun jobs are destroyed after the unlock, so destructors of their captures do not run under
    // jobsLock_.
    std::deque<std::function<void()>> dropped;
    dropped.swap(jobs_);
    pendingCount_.store(0);
    lock.unlock();
    idle_.notify_all();
}

void DynamicJobQueue::AddJob(std::function<void()> job)
{
    {
        std::lock_guard<std::mutex> guard(jobsLock_);
        jobs_.push_back(std::move(job));
        pendingCount_.store(static_cast<int>(jobs_.size()));
    }
    workAvailable_.notify_one();
}

// Counts waiting jobs only: with one running and none queued this gives 0 while IsIdle is still
// false.
int DynamicJobQueue::PendingJobs()
{
    return pendingCount_.load();
}

bool DynamicJobQueue::IsIdle()
{
    std::lock_guard<std::mutex> guard(jobsLock_);
    return jobs_.empty() && busyCount_ == 0;
}

} // namespace KestrinEngine::ThreadPool
