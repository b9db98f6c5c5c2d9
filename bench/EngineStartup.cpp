// Start-up of the engine under the display the benchmark runs in (Xvfb in practice):
// - StartToMainMenu: the time from starting the Idrazel process on the bundled project to the end of the main
//   menu's first frame drawn with everything it asked for loaded (KESTRIN_QUIT_WHEN_LOADED), against the time
//   LOVE 11.4 ("love", Debian's package) takes from its start to the end of the first frame of an empty game,
//   in alternating rounds: the ratio is the median of the rounds' ratios. The whole run of each (to its exit),
//   its processor time and its peak memory are given beside it.
// - StartToFirstFrame: the time from starting Idrazel on the test project to the end of its first frame (it
//   quits after that frame, so the figure includes its short shutdown).
// - EmptyLevelFramesPerSecond: the frames per second of the test project's empty level, in-process.
// The runs use temporary folders whose Resources/ links the project's files and, where the project has none of
// its own, the bundled shaders, textures and scripts, so every frame is drawn by its real shaders.
#include "Engine.h"
#include "support/BenchFolder.h"
#include "support/ChildProcess.h"
#include "support/LoveGame.h"
#include "support/Rounds.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

using namespace KestrinBench;

constexpr int Rounds = 9;
const std::filesystem::path TestProject = KESTRIN_SOURCE_DIR "/tests/data/Project/Resources";
const std::filesystem::path Bundled = KESTRIN_SOURCE_DIR "/Resources";
const char* const LoadedLine = "Fully loaded frame";
const char* const LoveFrameLine = "First frame";

// The game executable sits in the build folder, one level above this benchmark.
std::filesystem::path GameExecutable()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "Idrazel";
}

std::map<std::string, std::string> GameEnvironment(const BenchFolder& folder)
{
    return {{"SDL_AUDIODRIVER", "dummy"},
            {"KESTRIN_HEADLESS", "1"},
            {"KESTRIN_MAIL", "off"},
            {"KESTRIN_LOG_DIR", (folder.Path() / "Logs").string()}};
}

void StartToMainMenu(benchmark::State& state)
{
    BenchFolder game("kestrin_start_game");
    game.LinkResources(Bundled);
    std::map<std::string, std::string> environment = GameEnvironment(game);
    environment["KESTRIN_QUIT_WHEN_LOADED"] = "1";
    const std::filesystem::path love = game.Path() / "love";
    WriteLoveGame(love, 1280, 720,
                  "function love.draw() end\n"
                  "function love.presented()\n"
                  "  print('" +
                      std::string(LoveFrameLine) +
                      "')\n"
                      "  io.stdout:flush()\n"
                      "  love.event.quit()\n"
                      "  love.presented = nil\n"
                      "end\n");
    Series engineStart, loveStart, startRatio, wholeRatio, processorRatio, engineMemory, loveMemory;
    for (auto _ : state) {
        for (int round = 0; round < Rounds; ++round) {
            const ChildRun ours = RunChild({GameExecutable().string(), "-windowed"}, game.Path(), environment);
            const double oursLoaded = ours.TimeOf(LoadedLine);
            if (!ours.exitedCleanly || oursLoaded < 0.0) {
                state.SkipWithError("Idrazel did not reach a fully loaded frame or did not exit cleanly");
                return;
            }
            engineStart.Add(oursLoaded);
            engineMemory.Add(ours.peakMemoryMiB);
            const ChildRun theirs = RunChild({"love", love.string()}, love);
            const double theirsShown = theirs.TimeOf(LoveFrameLine);
            if (!theirs.started || theirsShown <= 0.0)
                continue;
            loveStart.Add(theirsShown);
            loveMemory.Add(theirs.peakMemoryMiB);
            startRatio.Add(oursLoaded / theirsShown);
            wholeRatio.Add(ours.wallSeconds / theirs.wallSeconds);
            processorRatio.Add(ours.cpuSeconds / theirs.cpuSeconds);
        }
    }
    engineStart.Report(state, "engine_s");
    engineMemory.Report(state, "engine_MiB");
    if (startRatio.Empty()) {
        state.SetLabel(
            "no LOVE comparison: the program \"love\" is not installed (Debian package love) or showed no frame");
        return;
    }
    loveStart.Report(state, "love_s");
    loveMemory.Report(state, "love_MiB");
    startRatio.Report(state, "ratio", true);
    wholeRatio.Report(state, "whole_run_ratio");
    processorRatio.Report(state, "processor_ratio");
    state.SetLabel("main menu fully loaded / LOVE's first frame, median of " + std::to_string(startRatio.Count()) +
                   " alternating rounds");
}
BENCHMARK(StartToMainMenu)->Iterations(1)->Unit(benchmark::kSecond);

void StartToFirstFrame(benchmark::State& state)
{
    BenchFolder project("kestrin_start_project");
    project.LinkResources(TestProject);
    project.LinkResources(Bundled);
    std::map<std::string, std::string> environment = GameEnvironment(project);
    environment["KESTRIN_QUIT_AFTER_FRAMES"] = "1";
    for (auto _ : state) {
        const ChildRun run = RunChild({GameExecutable().string(), "-windowed"}, project.Path(), environment);
        if (!run.exitedCleanly) {
            state.SkipWithError("Idrazel did not exit cleanly");
            break;
        }
        state.SetIterationTime(run.wallSeconds);
    }
}
BENCHMARK(StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void EmptyLevelFramesPerSecond(benchmark::State& state)
{
    BenchFolder project("kestrin_empty_level");
    project.LinkResources(TestProject);
    project.LinkResources(Bundled);
    setenv("KESTRIN_LOG_DIR", (project.Path() / "Logs").c_str(), 1);
    setenv("KESTRIN_HEADLESS", "1", 1);
    setenv("KESTRIN_MAIL", "off", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::filesystem::current_path(project.Path());
    KestrinEngine::EngineOptions options;
    options.windowed = true;
    options.vsync = false;
    KestrinEngine::Engine engine(&options);
    if (!engine.StartedUp()) {
        state.SkipWithError("the engine could not start");
        return;
    }
    engine.Resources().LoadQueued();
    for (auto _ : state)
        engine.RunFrame();
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(EmptyLevelFramesPerSecond)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace
