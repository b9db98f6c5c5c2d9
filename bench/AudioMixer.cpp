// The software mixer's cost: 64 looping voices in four groups mixed in blocks of 1024 frames at 48 kHz.
// Reports the share of one core that mixing in real time takes ("core_share_percent"; target under 5 %).
#include "Platform/Audio/Sample.h"
#include "Platform/Audio/System.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

using namespace KestrinEngine::AudioLayer;

namespace {

void MixSixtyFourVoices(benchmark::State& state)
{
    // The output type is set before the system is created; the timed loop then asks for each block
    // itself through mixOffline.
    SetDefaultOutput(OutputType::Offline);
    System* system = nullptr;
    System_Create(&system);
    system->init(64, INIT_NORMAL, nullptr);
    ChannelGroup groups[4];
    for (auto& group : groups) {
        system->createChannelGroup("Bus", &group);
        group.setVolume(0.7f);
    }
    // Voice i joins group i % 4, so each group gets 16; the tone argument climbs from 110 to 551
    // and the volume from 0.5 to 0.941.
    for (int i = 0; i < 64; ++i) {
        Sound sound;
        system->createSoundFromSample(Sample::Tone(110.0f + 7.0f * static_cast<float>(i), 3000, 0.05f),
                                      MODE_LOOP_NORMAL, &sound);
        Channel channel;
        system->playSound(sound, groups[i % 4], false, &channel);
        channel.setVolume(0.5f + 0.007f * static_cast<float>(i));
    }
    constexpr int kFrames = 1024;
    std::vector<float> block(kFrames * kChannels);
    // Started after the setup, so creating sounds and voices stays out of the share computed
    // below.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        system->mixOffline(block.data(), kFrames);
        benchmark::DoNotOptimize(block.data());
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // At 48 kHz a block lasts 1024 / 48000 s, about 21.33 ms; averaging 0.2133 ms to mix one gives
    // a share of 1 %.
    const double blockSeconds = static_cast<double>(kFrames) / kSampleRate;
    state.counters["core_share_percent"] =
        100.0 * elapsed.count() / (static_cast<double>(state.iterations()) * blockSeconds);
    // An item is one frame of one voice, 65536 per block.
    state.SetItemsProcessed(state.iterations() * kFrames * 64);
    system->release();
}

BENCHMARK(MixSixtyFourVoices)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
