// What a frame of the real game costs: the bundled "Main Menu" and "Green Hill Zone", each with bloom on and
// off, against a frame of an empty level of the same engine (the fixed cost of the two cameras' passes), in a
// 1280 x 720 window with vertical sync off, in one process. The levels take turns: each of Rounds rounds
// measures the empty level and then every level with bloom on and off; the figures are medians of the
// rounds' frame rates and of the rounds' ratios of frame times:
//   <level>_bloom_cost  frame time with bloom on / with bloom off
//   <level>_on, _off    frame time / the empty level's frame time with bloom on, off
// Run under Xvfb: xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_GameFrame
#include "Engine.h"
#include "EngineOptions.h"
#include "support/BenchFolder.h"
#include "support/Rounds.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace KestrinBench;

constexpr int Rounds = 5;
constexpr double MeasureSeconds = 1.5;
constexpr long MinimumFrames = 8;
const char* const EmptyLevel = "Bench Empty";

// Runs frames until everything the level asked for has loaded, then a few more so that the level's start
// (fades, the first fall of the player) is behind it.
void Settle(KestrinEngine::Engine& engine)
{
    for (int frame = 0; frame < 200; ++frame) {
        engine.RunFrame();
        if (engine.Resources().QueuedCount() == 0 && engine.ResourceLoadListClear())
            break;
    }
    for (int frame = 0; frame < 10; ++frame)
        engine.RunFrame();
}

void SwitchTo(KestrinEngine::Engine& engine, const std::string& level)
{
    engine.RequestLevel(level);
    Settle(engine);
}

// Frames per second over MeasureSeconds (and at least MinimumFrames frames).
double FramesPerSecond(KestrinEngine::Engine& engine)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    long frames = 0;
    double elapsed = 0.0;
    while (elapsed < MeasureSeconds || frames < MinimumFrames) {
        engine.RunFrame();
        ++frames;
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    }
    return static_cast<double>(frames) / elapsed;
}

void GameFrame(benchmark::State& state)
{
    BenchFolder folder("kestrin_game_frame");
    folder.Write("Resources/Config/Level - " + std::string(EmptyLevel) + ".json",
                 "{\n    \"~~Space\": \"" + std::string(EmptyLevel) + "\"\n}\n");
    folder.LinkResources(KESTRIN_SOURCE_DIR "/Resources");
    folder.Write("Logs/.keep", "");
    setenv("KESTRIN_LOG_DIR", (folder.Path() / "Logs").c_str(), 1);
    setenv("KESTRIN_HEADLESS", "1", 1);
    setenv("KESTRIN_MAIL", "off", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::filesystem::current_path(folder.Path());

    KestrinEngine::EngineOptions options;
    options.windowed = true;
    options.vsync = false;
    const std::vector<std::string> levels = {"Main Menu", "Green Hill Zone"};
    Series emptyOnRate, emptyOffRate;
    std::vector<Series> onRate(levels.size()), offRate(levels.size()), bloomCost(levels.size()),
        onAgainstEmpty(levels.size()), offAgainstEmpty(levels.size());
    for (auto _ : state) {
        KestrinEngine::Engine engine(&options);
        if (!engine.StartedUp()) {
            state.SkipWithError("the engine could not start");
            break;
        }
        engine.Serializers()->LoadGame(EmptyLevel, "Config", engine.GetSpace());
        Settle(engine);
        for (int round = 0; round < Rounds; ++round) {
            SwitchTo(engine, EmptyLevel);
            engine.SetSettingValue("BloomEnabled", true);
            const double emptyOn = FramesPerSecond(engine);
            engine.SetSettingValue("BloomEnabled", false);
            const double emptyOff = FramesPerSecond(engine);
            emptyOnRate.Add(emptyOn);
            emptyOffRate.Add(emptyOff);
            for (std::size_t i = 0; i < levels.size(); ++i) {
                SwitchTo(engine, levels[i]);
                engine.SetSettingValue("BloomEnabled", true);
                const double on = FramesPerSecond(engine);
                engine.SetSettingValue("BloomEnabled", false);
                const double off = FramesPerSecond(engine);
                onRate[i].Add(on);
                offRate[i].Add(off);
                bloomCost[i].Add(off / on);
                onAgainstEmpty[i].Add(emptyOn / on);
                offAgainstEmpty[i].Add(emptyOff / off);
            }
        }
    }
    emptyOnRate.Report(state, "empty_on_fps");
    emptyOffRate.Report(state, "empty_off_fps");
    const char* const names[] = {"menu", "ghz"};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::string name = names[i];
        onRate[i].Report(state, name + "_on_fps");
        offRate[i].Report(state, name + "_off_fps");
        bloomCost[i].Report(state, name + "_bloom_cost", true);
        onAgainstEmpty[i].Report(state, name + "_on");
        offAgainstEmpty[i].Report(state, name + "_off");
    }
    state.SetLabel("frame-time ratios, medians of " + std::to_string(emptyOnRate.Count()) + " alternating rounds");
}

} // namespace

BENCHMARK(GameFrame)->Iterations(1)->Unit(benchmark::kSecond);
