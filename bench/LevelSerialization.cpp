// Loading and saving a generated level of 10,000 objects, each with a Transform, Sprite, BoxColliderComp and
// RigidBody: objects per second both ways, and the process's peak memory. Target: the load under 0.5 s.
#include "Components/BoxColliderComp.h"
#include "Components/RigidBody.h"
#include "Core/GameObject.h"
#include "Core/Messages.h"
#include "Core/Transform.h"
#include "Graphics/Sprite.h"
#include "Serialization/LevelSerializer.h"
#include "Serialization/PlainSerializationHost.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <iostream>
#include <memory>

namespace {

using namespace KestrinEngine;

// The generator's loop and both rate counters share this count, so changing it keeps the reported
// rates in step with the level's size.
constexpr int ObjectCount = 10000;

const std::string& GeneratedLevel()
{
    // The lambda runs on the first call only, and later calls return the same string. Both
    // benchmarks call this before their timed loops, so building the level is never part of a
    // measurement.
    static const std::string text = [] {
        PlainSerializationHost host;
        LevelSerializer serializer(&host, "Level");
        GameObject space("Generated");
        for (int i = 0; i < ObjectCount; ++i) {
            auto* object = space.AddChild(new GameObject("Block"));
            // Objects sit in a row 0.5 apart, from x = 0 to 9999 * 0.5 = 4999.5.
            object->GetComponent<Transform>()->translation_ = glm::vec3(static_cast<float>(i) * 0.5f, 0.25f, 0.0f);
            object->AddComponent<Sprite>()->textureFileName_ = "MISC_DEFAULT.png";
            object->AddComponent<BoxColliderComp>();
            object->AddComponent<RigidBody>();
        }
        return serializer.WriteLevel(space);
    }();
    return text;
}

double PeakMemoryMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes. It is a high-water mark for the whole process, so it
    // includes generating the level and any benchmark run earlier.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void LoadLevel(benchmark::State& state)
{
    PlainSerializationHost host;
    LevelSerializer serializer(&host, "Level");
    const std::string& text = GeneratedLevel();
    SetMessageSink([](const std::string&, int) {});
    for (auto _ : state) {
        auto space = std::make_unique<GameObject>("Space");
        serializer.ReadLevel(text, *space, "generated");
        benchmark::DoNotOptimize(space->GetChildren().size());
        // Destroying the loaded objects must stay between the pause and the resume, or it would
        // count as load time.
        state.PauseTiming();
        space.reset();
        state.ResumeTiming();
    }
    SetMessageSink({});
    // The library multiplies the count by the iterations and divides by the measured time: 10
    // loads in 4 s give 10,000 * 10 / 4 = 25,000.
    state.counters["objects_per_second"] =
        benchmark::Counter(ObjectCount, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["file_megabytes"] = static_cast<double>(text.size()) / (1024.0 * 1024.0);
    state.counters["peak_memory_megabytes"] = PeakMemoryMegabytes();
}

void SaveLevel(benchmark::State& state)
{
    PlainSerializationHost host;
    LevelSerializer serializer(&host, "Level");
    GameObject space("Space");
    // One load before the loop fills the space that every iteration writes out.
    serializer.ReadLevel(GeneratedLevel(), space, "generated");
    for (auto _ : state) {
        benchmark::DoNotOptimize(serializer.WriteLevel(space).size());
    }
    state.counters["objects_per_second"] =
        benchmark::Counter(ObjectCount, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_memory_megabytes"] = PeakMemoryMegabytes();
}

BENCHMARK(LoadLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveLevel)->Unit(benchmark::kMillisecond);

} // namespace
