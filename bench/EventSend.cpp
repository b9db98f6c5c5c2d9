// Event delivery and slot reads: sending one event to 10,000 member callbacks, reported per callback and as
// a ratio against a plain loop over std::function callbacks of the same size (target: at most 1.5), and
// GetComponent on a filled slot.
#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Graphics/Sprite.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

using namespace KestrinEngine;
using namespace KestrinEngine::Events;

namespace {

constexpr int subscriberCount = 10000;

class Counter : public Component {
public:
    using Component::Component;
    void OnUpdate(const LogicUpdate* event) { total_ += event->DeltaTime; }
    double total_ = 0.0;
};

// Subscribes with the handler as a template argument (Connect<&C::OnEvent>), or as a run-time member-function
// pointer (Connect(this, &C::OnEvent)).
struct Setup {
    explicit Setup(bool handlerAsTemplateArgument = true) : space("Space")
    {
        listener = space.AddComponent<EventListener<LogicUpdate>>();
        for (int i = 0; i < subscriberCount; ++i) {
            counters.push_back(std::make_unique<Counter>(&space));
            Counter* counter = counters.back().get();
            if (handlerAsTemplateArgument)
                listener->Connect<&Counter::OnUpdate>(counter);
            else
                listener->Connect(counter, &Counter::OnUpdate);
            plain.push_back([counter](const LogicUpdate* event) { counter->OnUpdate(event); });
        }
    }
    GameObject space;
    EventListener<LogicUpdate>* listener;
    std::vector<std::unique_ptr<Counter>> counters;
    std::vector<std::function<void(const LogicUpdate*)>> plain;
};

const LogicUpdate event{0.016, 1.0, nullptr, nullptr};

void SendToMemberCallbacks(benchmark::State& state)
{
    Setup setup(state.range(0) != 0);
    for (auto _ : state) {
        setup.listener->Send(&event);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * subscriberCount);
}
BENCHMARK(SendToMemberCallbacks)->ArgName("handler_as_template_argument")->Arg(1)->Arg(0);

void PlainFunctionLoop(benchmark::State& state)
{
    Setup setup;
    for (auto _ : state) {
        for (const auto& callback : setup.plain)
            callback(&event);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * subscriberCount);
}
BENCHMARK(PlainFunctionLoop);

// Both loops timed alternately in one run, so the ratio compares like with like.
void SendCostRatio(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    Setup setup(state.range(0) != 0);
    Clock::duration send{}, plain{};
    for (auto _ : state) {
        const auto start = Clock::now();
        setup.listener->Send(&event);
        benchmark::ClobberMemory();
        const auto middle = Clock::now();
        for (const auto& callback : setup.plain)
            callback(&event);
        benchmark::ClobberMemory();
        const auto end = Clock::now();
        send += middle - start;
        plain += end - middle;
    }
    const double calls = static_cast<double>(state.iterations()) * subscriberCount;
    const double sendNs = std::chrono::duration<double, std::nano>(send).count() / calls;
    const double plainNs = std::chrono::duration<double, std::nano>(plain).count() / calls;
    state.counters["send_ns_per_callback"] = sendNs;
    state.counters["plain_ns_per_callback"] = plainNs;
    state.counters["ratio"] = sendNs / plainNs;
}
BENCHMARK(SendCostRatio)->ArgName("handler_as_template_argument")->Arg(1)->Arg(0);

void GetComponentOnFilledSlot(benchmark::State& state)
{
    GameObject object("object");
    object.AddComponent<Sprite>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(object.GetComponent<Sprite>());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(GetComponentOnFilledSlot);

} // namespace
