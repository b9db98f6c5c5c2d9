// Loading and freeing generated levels of 1,000, 10,000 and 100,000 objects, each with a Transform, Sprite,
// BoxColliderComp and RigidBody (every one subscribed to its space's draw, collision and physics listeners):
// the seconds a load takes, the seconds freeing the space takes (as the engine's shutdown does), the seconds a
// level switch takes (every object marked and destroyed, as the frame loop does), and each per object. Freeing
// grows linearly when the per-object figures stay level from one size to the next.
#include "Components/BoxColliderComp.h"
#include "Components/RigidBody.h"
#include "Core/GameObject.h"
#include "Core/Messages.h"
#include "Core/Transform.h"
#include "Graphics/Sprite.h"
#include "Serialization/LevelSerializer.h"
#include "Serialization/PlainSerializationHost.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>

namespace {

using namespace KestrinEngine;
using Clock = std::chrono::steady_clock;

const std::string& GeneratedLevel(int objectCount)
{
    static std::map<int, std::string> texts;
    std::string& text = texts[objectCount];
    if (text.empty()) {
        PlainSerializationHost host;
        LevelSerializer serializer(&host, "Level");
        GameObject space("Generated");
        for (int i = 0; i < objectCount; ++i) {
            auto* object = space.AddChild(new GameObject("Block"));
            object->GetComponent<Transform>()->translation_ =
                glm::vec3(static_cast<float>(i % 1000) * 2.0f, static_cast<float>(i / 1000) * 2.0f, 0.0f);
            object->AddComponent<Sprite>()->textureFileName_ = "MISC_DEFAULT.png";
            object->AddComponent<BoxColliderComp>();
            object->AddComponent<RigidBody>();
        }
        text = serializer.WriteLevel(space);
    }
    return text;
}

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One load and one free per iteration; the iteration's time is the free's (or the switch's), the load's is a
// counter of its own.
template <bool LevelSwitch>
void LoadAndFree(benchmark::State& state)
{
    const int objectCount = static_cast<int>(state.range(0));
    PlainSerializationHost host;
    LevelSerializer serializer(&host, "Level");
    const std::string& text = GeneratedLevel(objectCount);
    SetMessageSink([](const std::string&, int) {});
    double loadSeconds = 0.0;
    double freeSeconds = 0.0;
    for (auto _ : state) {
        auto space = std::make_unique<GameObject>("Space");
        const Clock::time_point loadStart = Clock::now();
        serializer.ReadLevel(text, *space, "generated");
        loadSeconds += SecondsSince(loadStart);
        const Clock::time_point freeStart = Clock::now();
        if (LevelSwitch) {
            space->MarkChildrenForDestruction();
            space->DestroyMarked();
        }
        space.reset();
        const double seconds = SecondsSince(freeStart);
        freeSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    SetMessageSink({});
    const double iterations = static_cast<double>(state.iterations());
    state.counters["objects"] = objectCount;
    state.counters["load_s"] = loadSeconds / iterations;
    state.counters["free_s"] = freeSeconds / iterations;
    state.counters["free_us_per_object"] = freeSeconds / iterations / objectCount * 1e6;
}

void FreeSpace(benchmark::State& state)
{
    LoadAndFree<false>(state);
}

void SwitchLevel(benchmark::State& state)
{
    LoadAndFree<true>(state);
}

BENCHMARK(FreeSpace)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SwitchLevel)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
