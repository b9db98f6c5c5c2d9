// The editor's cost over the game's on the bundled level "Green Hill Zone":
// - EditorFrameOverGameFrame: one frame of the engine with the editor (its four windows and the game view)
//   against one game frame of the same level, both in this process, vertical sync off. Rounds of a game
//   engine and an editor engine take turns (the machine may be shared); a round's figure is the median of
//   its measured frames after the warm-up, the result the medians of the rounds and the median of their
//   ratios. Target: ratio at most 1.5.
// - EditorStartOverGameStart: the time from starting the Idrazel process to the end of its first frame (it
//   quits after that frame) with -editor against the game, taking turns; medians. Target: ratio at most 2.
// Both run in a copy of the bundled Resources/ whose project opens "Green Hill Zone" in the editor too.
// Run under Xvfb: xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_EditorFrame
#include "EditorUI/EditorEngine.h"
#include "Engine.h"
#include "support/EditorBench.h"
#include "support/QuietOutput.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace KestrinEngine;

namespace {

constexpr const char* Level = "Green Hill Zone";
constexpr int Rounds = 5;
constexpr int WarmUpFrames = 30;
constexpr int MeasuredFrames = 120;
constexpr int StartRounds = 7;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// A copy of the bundled project whose editor opens the level, removed at the end.
class ProjectCopy {
public:
    ProjectCopy()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrin-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            return;
        root_ = pattern;
        std::filesystem::copy(std::filesystem::path(KESTRIN_SOURCE_DIR) / "Resources", root_ / "Resources",
                              std::filesystem::copy_options::recursive);
        std::ofstream(root_ / "Resources/Config/Project.proj")
            << R"({ "Game Title": "Idrazel", "Project Name": "Idrazel", "ZInitial Level": ")" << Level << "\" }";
    }
    ~ProjectCopy()
    {
        std::error_code ignored;
        if (!root_.empty())
            std::filesystem::remove_all(root_, ignored);
    }
    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;
};

// The median frame time in milliseconds of one engine, after its warm-up.
double MedianFrame(bool editor, bool& started)
{
    EngineOptions options;
    options.windowed = true;
    options.vsync = false;
    if (editor) {
        options.editor = true;
        options.editorFactory = [](Engine& engine) { return EditorEngine::Create(engine, false); };
    } else {
        options.level = Level;
    }
    std::vector<double> frames;
    {
        KestrinBench::QuietOutput quiet;
        Engine engine(&options);
        started = engine.StartedUp();
        if (!started)
            return 0.0;
        engine.Resources().LoadQueued();
        if (!editor) {
            // What Engine::Run does before its first frame.
            engine.Serializers()->LoadGame(Level, "Config", engine.GetSpace());
        }
        for (int frame = 0; frame < WarmUpFrames + MeasuredFrames; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            engine.RunFrame();
            const auto end = std::chrono::steady_clock::now();
            if (frame >= WarmUpFrames)
                frames.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        }
    }
    return Median(frames);
}

void EditorFrameOverGameFrame(benchmark::State& state)
{
    ProjectCopy project;
    if (project.Root().empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(project.Root());
    KestrinBench::QuietEditorEnvironment();
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    std::vector<double> game;
    std::vector<double> editor;
    std::vector<double> ratios;
    for (auto _ : state) {
        for (int round = 0; round < Rounds; ++round) {
            bool started = false;
            const double gameFrame = MedianFrame(false, started);
            const double editorFrame = started ? MedianFrame(true, started) : 0.0;
            if (!started) {
                state.SkipWithError("an engine did not start");
                break;
            }
            game.push_back(gameFrame);
            editor.push_back(editorFrame);
            ratios.push_back(editorFrame / gameFrame);
        }
    }
    std::filesystem::current_path(previous);
    state.counters["game_frame_ms"] = Median(game);
    state.counters["editor_frame_ms"] = Median(editor);
    state.counters["ratio"] = Median(ratios);
    state.counters["ratio_min"] = ratios.empty() ? 0.0 : *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_max"] = ratios.empty() ? 0.0 : *std::max_element(ratios.begin(), ratios.end());
}
BENCHMARK(EditorFrameOverGameFrame)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Milliseconds from the start of the process to its end after one frame; negative when it did not exit 0.
double StartToFirstFrame(const std::filesystem::path& folder, const std::vector<std::string>& arguments)
{
    const std::string program =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "Idrazel").string();
    std::vector<std::string> texts = {program};
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const bool spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!spawned)
        return -1.0;
    int status = 0;
    waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1.0;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

void EditorStartOverGameStart(benchmark::State& state)
{
    ProjectCopy project;
    KestrinBench::QuietEditorEnvironment();
    setenv("KESTRIN_QUIT_AFTER_FRAMES", "1", 1);
    std::vector<double> game;
    std::vector<double> editor;
    for (auto _ : state) {
        for (int round = 0; round < StartRounds; ++round) {
            const double gameStart = StartToFirstFrame(project.Root(), {"-windowed", std::string("-load=") + Level});
            const double editorStart = StartToFirstFrame(project.Root(), {"-editor"});
            if (gameStart < 0.0 || editorStart < 0.0) {
                state.SkipWithError("Idrazel did not exit cleanly");
                break;
            }
            game.push_back(gameStart);
            editor.push_back(editorStart);
        }
    }
    unsetenv("KESTRIN_QUIT_AFTER_FRAMES");
    state.counters["game_start_ms"] = Median(game);
    state.counters["editor_start_ms"] = Median(editor);
    state.counters["ratio"] = Median(editor) / std::max(Median(game), 1e-9);
}
BENCHMARK(EditorStartOverGameStart)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
