// The worker pool: order, completion covering nested jobs, stopping during a job, failing jobs, worker counts.
#include "Core/DynamicJobQueue.h"
#include "Core/Messages.h"
#include "support/HangLimit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using namespace KestrinEngine;
using ThreadPool::DynamicJobQueue;

namespace {

// Waits for a condition under a generous limit; never a fixed sleep.
template <typename Predicate>
bool WaitUntil(Predicate predicate)
{
    const auto limit = std::chrono::steady_clock::now() + KestrinTest::HangLimit(std::chrono::seconds(30));
    while (!predicate()) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::yield();
    }
    return true;
}

} // namespace

TEST(DynamicJobQueue, JobsAddedBeforeStartRunAfterItInOrder)
{
    DynamicJobQueue queue(1);
    std::vector<int> order;
    for (int i = 0; i < 5; ++i)
        queue.AddJob([&order, i] { order.push_back(i); });
    EXPECT_EQ(queue.PendingJobs(), 5);
    EXPECT_TRUE(order.empty());
    queue.StartAndWait();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(queue.PendingJobs(), 0);
}

// The wait runs on a thread of the test and is given a generous limit. Should it never return, the queue
// and what that thread uses are left behind (the test has failed) rather than destroyed under it.
TEST(DynamicJobQueue, WaitOnIdleStartedQueueReturns)
{
    struct Progress {
        std::atomic<int> waits{0};
        std::atomic<int> ran{0};
    };
    auto progress = std::make_shared<Progress>();
    auto* queue = new DynamicJobQueue(3);
    queue->Start();
    std::thread waiter([progress, queue] {
        queue->WaitForCompletion();
        ++progress->waits;
        // And again once a job has come and gone.
        queue->AddJob([progress] { ++progress->ran; });
        queue->WaitForCompletion();
        ++progress->waits;
    });
    if (!WaitUntil([&] { return progress->waits.load() == 2; })) {
        waiter.detach();
        FAIL() << "WaitForCompletion on an idle queue has not returned (" << progress->waits.load() << " of 2 waits)";
    }
    waiter.join();
    EXPECT_EQ(progress->ran.load(), 1);
    EXPECT_EQ(queue->PendingJobs(), 0);
    delete queue;
}

TEST(DynamicJobQueue, IdleOnlyWithNoJobWaitingAndNoneRunning)
{
    DynamicJobQueue queue(1);
    EXPECT_TRUE(queue.IsIdle());
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> running{false};
    queue.AddJob([&running, released] {
        running = true;
        released.wait();
    });
    EXPECT_FALSE(queue.IsIdle()) << "a job waits for a worker";
    queue.Start();
    ASSERT_TRUE(WaitUntil([&] { return running.load(); }));
    EXPECT_EQ(queue.PendingJobs(), 0);
    EXPECT_FALSE(queue.IsIdle()) << "the job runs";
    release.set_value();
    queue.WaitForCompletion();
    EXPECT_TRUE(queue.IsIdle());
}

TEST(DynamicJobQueue, WaitCoversJobsPostedByRunningJobs)
{
    for (unsigned workers : {1u, 4u}) {
        DynamicJobQueue queue(workers);
        queue.Start();
        std::atomic<int> ran{0};
        // Each of 8 parents posts 8 children, each child posts one grandchild: 8 + 64 + 64 jobs.
        for (int parent = 0; parent < 8; ++parent)
            queue.AddJob([&] {
                ++ran;
                for (int child = 0; child < 8; ++child)
                    queue.AddJob([&] {
                        ++ran;
                        queue.AddJob([&] { ++ran; });
                    });
            });
        queue.WaitForCompletion();
        EXPECT_EQ(ran.load(), 8 + 64 + 64) << workers << " workers";
    }
}

TEST(DynamicJobQueue, StopDuringAJobFinishesItAndDropsTheRest)
{
    DynamicJobQueue queue(1);
    std::promise<void> started;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> firstDone{false};
    std::atomic<bool> secondRan{false};
    queue.AddJob([&] {
        started.set_value();
        released.wait();
        firstDone = true;
    });
    queue.AddJob([&] { secondRan = true; });
    queue.Start();
    started.get_future().wait();
    EXPECT_EQ(queue.PendingJobs(), 1); // the running job is no longer counted

    std::thread stopper([&] { queue.Stop(); });
    ASSERT_TRUE(WaitUntil([&] { return !queue.IsRunning(); }));
    release.set_value();
    stopper.join();

    EXPECT_TRUE(firstDone);
    EXPECT_FALSE(secondRan);
    EXPECT_EQ(queue.PendingJobs(), 0);
    queue.Stop(); // a second stop finds nothing to do
    queue.WaitForCompletion();
    EXPECT_FALSE(secondRan);
}

TEST(DynamicJobQueue, ThrowingJobIsReportedAndTheWorkerGoesOn)
{
    std::vector<std::pair<std::string, int>> messages;
    std::mutex messagesLock;
    SetMessageSink([&](const std::string& text, int level) {
        std::lock_guard<std::mutex> guard(messagesLock);
        messages.emplace_back(text, level);
    });
    DynamicJobQueue queue(1);
    std::atomic<int> ran{0};
    queue.AddJob([] { throw std::runtime_error("texture decoder broke"); });
    queue.AddJob([] { throw 42; });
    queue.AddJob([&] { ++ran; });
    queue.StartAndWait();
    SetMessageSink({});
    EXPECT_EQ(ran.load(), 1);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].first, "A background job failed: texture decoder broke");
    EXPECT_EQ(messages[0].second, Error);
    EXPECT_EQ(messages[1].second, Error);
}

TEST(DynamicJobQueue, WithoutWorkersTheWaitingThreadRunsTheJobs)
{
    DynamicJobQueue queue(0);
    queue.Start();
    const auto caller = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    queue.AddJob([&] {
        ranOn.push_back(std::this_thread::get_id());
        queue.AddJob([&] { ranOn.push_back(std::this_thread::get_id()); });
    });
    queue.WaitForCompletion();
    ASSERT_EQ(ranOn.size(), 2u);
    EXPECT_EQ(ranOn[0], caller);
    EXPECT_EQ(ranOn[1], caller);
}

TEST(DynamicJobQueue, DetachedWorkersRunJobsAndLeaveOnStop)
{
    std::atomic<int> ran{0};
    {
        DynamicJobQueue queue(2);
        for (int i = 0; i < 10; ++i)
            queue.AddJob([&] { ++ran; });
        queue.StartDetached();
        queue.WaitForCompletion();
        EXPECT_EQ(ran.load(), 10);
    } // the destructor waits for the detached workers to leave
    EXPECT_EQ(ran.load(), 10);
}

TEST(DynamicJobQueue, WorkerCounts)
{
    struct Case {
        unsigned processors, engine, loader;
    };
    const Case cases[] = {{0, 1, 1}, {1, 1, 1}, {2, 1, 2}, {3, 2, 2}, {4, 3, 3}, {8, 7, 5}, {16, 15, 9}};
    for (const auto& c : cases) {
        EXPECT_EQ(DynamicJobQueue::EngineWorkerCount(c.processors), c.engine) << c.processors;
        EXPECT_EQ(DynamicJobQueue::LoaderWorkerCount(c.processors), c.loader) << c.processors;
    }
}
