// The interface of the engine's worker pools: a set of threads that run parameterless jobs taken from one queue.
#pragma once

#include <functional>

namespace KestrinEngine::ThreadPool {

class ThreadPool {
public:
    virtual ~ThreadPool() = default;

    // Start, then wait until every job (including jobs posted by running jobs) has run.
    virtual void StartAndWait() = 0;
    // Start with workers that the caller never joins; Stop and the destructor still wait for them to leave.
    virtual void StartDetached() = 0;
    // Launches the workers; jobs added before run now, oldest first.
    virtual void Start() = 0;
    // Returns once no job is queued and no worker is running one.
    virtual void WaitForCompletion() = 0;
    // Lets each worker finish its current job, joins them and drops the jobs still queued.
    virtual void Stop() = 0;
    virtual void AddJob(std::function<void()> job) = 0;
    // Jobs queued and not yet taken by a worker (a snapshot; may be read from any thread).
    virtual int PendingJobs() = 0;
};

} // namespace KestrinEngine::ThreadPool
