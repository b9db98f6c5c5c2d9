// The skeleton work of one visible SpineComponent update without the GPU upload: setup pose, walk3 applied,
// world transforms with the leg IK, and the slot geometry, for the bundled "side" skeleton. Reports the time
// per skeleton and how many skeletons fit in a 60 Hz frame's 16.7 ms on one core.
#include "Graphics/SpineSlotGeometry.h"
#include "Platform/Skeleton/SkeletonJson.h"
#include "Platform/Skeleton/SpineAtlas.h"
#include "Platform/Skeleton/SpineSkeletonInstance.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

using namespace KestrinEngine;

namespace {

void SidePoseAndGeometry(benchmark::State& state)
{
    const std::string folder = std::string(KESTRIN_SOURCE_DIR) + "/Resources/Spine/";
    const auto atlas = spine::Atlas::ReadFile((folder + "side.atlas").c_str());
    spine::SkeletonJson reader(atlas.get());
    const auto data = reader.ReadSkeletonDataFile(folder + "side.skeleton");
    if (!data) {
        state.SkipWithError(("side did not load: " + reader.GetError()).c_str());
        return;
    }
    spine::Skeleton skeleton(*data);
    const spine::Animation& walk = *data->FindAnimation("walk3");
    float time = 0.0f;
    std::size_t slots = 0;
    for (auto _ : state) {
        skeleton.SetToSetupPose();
        walk.Apply(skeleton, time, time + 1.0f / 60.0f, true, nullptr, 1.0f);
        time += 1.0f / 60.0f;
        skeleton.UpdateWorldTransform();
        const auto geometry = SpineSlotGeometry::Build(skeleton, 0.0f);
        slots += geometry.size();
        benchmark::DoNotOptimize(geometry.data());
    }
    state.counters["skeletons_per_60Hz_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
    state.counters["slots"] =
        static_cast<double>(slots) / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
}
BENCHMARK(SidePoseAndGeometry);

} // namespace

BENCHMARK_MAIN();
