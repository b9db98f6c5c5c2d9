// The cost of the frame's pattern on the engine's job queue: post one job to an idle queue and wait for it,
// and a job that fans out into 64 particle-like jobs. Idle workers sleep on a condition variable, so the
// figure is the wake-up and hand-over cost, not a polling interval.
#include "Core/DynamicJobQueue.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

using KestrinEngine::ThreadPool::DynamicJobQueue;

namespace {

unsigned Workers()
{
    return DynamicJobQueue::EngineWorkerCount(std::thread::hardware_concurrency());
}

void PostOneAndWait(benchmark::State& state)
{
    DynamicJobQueue queue(Workers());
    queue.Start();
    std::atomic<int> ran{0};
    for (auto _ : state) {
        queue.AddJob([&ran] { ran.fetch_add(1, std::memory_order_relaxed); });
        queue.WaitForCompletion();
    }
    state.counters["jobs"] = ran.load();
}
BENCHMARK(PostOneAndWait)->UseRealTime();

void FanOutAndWait(benchmark::State& state)
{
    DynamicJobQueue queue(Workers());
    queue.Start();
    std::atomic<int> ran{0};
    for (auto _ : state) {
        queue.AddJob([&] {
            for (int i = 0; i < 64; ++i)
                queue.AddJob([&ran] { ran.fetch_add(1, std::memory_order_relaxed); });
        });
        queue.WaitForCompletion();
    }
    state.SetItemsProcessed(ran.load());
}
BENCHMARK(FanOutAndWait)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
