// Start-up and frame rate of the engine under the display the benchmark runs in (Xvfb in practice):
// the time from starting the Idrazel process to the end of its first frame (it quits after that frame, so
// the figure includes its short shutdown), and the frames per second of the empty test level in-process.
#include "Engine.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

const std::filesystem::path Project = KESTRIN_SOURCE_DIR "/tests/data/Project";

// The game executable sits in the build folder, one level above this benchmark.
std::filesystem::path GameExecutable()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "Idrazel";
}

void StartToFirstFrame(benchmark::State& state)
{
    const std::string program = GameExecutable().string();
    setenv("KESTRIN_QUIT_AFTER_FRAMES", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<std::string> texts = {program, "-windowed"};
    std::vector<char*> arguments;
    for (auto& text : texts)
        arguments.push_back(text.data());
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, Project.c_str());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = -1;
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, arguments.data(), environ) != 0) {
            state.SkipWithError("Idrazel could not be started");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        const auto end = std::chrono::steady_clock::now();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("Idrazel did not exit cleanly");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    posix_spawn_file_actions_destroy(&actions);
    unsetenv("KESTRIN_QUIT_AFTER_FRAMES");
}
BENCHMARK(StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void EmptyLevelFramesPerSecond(benchmark::State& state)
{
    std::filesystem::current_path(Project);
    KestrinEngine::EngineOptions options;
    options.windowed = true;
    options.vsync = false;
    KestrinEngine::Engine engine(&options);
    if (!engine.StartedUp()) {
        state.SkipWithError("the engine could not start");
        return;
    }
    for (auto _ : state)
        engine.RunFrame();
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(EmptyLevelFramesPerSecond)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace
