// The cost of selecting an object in the editor: selecting an object that carries every type of the
// component list and building its object editor with every component section opened (each section's rows
// made from the member registries, as the designer's clicks on the headers make them), against one frame of
// the editor (its four windows and the game view of "Green Hill Zone", the expanded object editor shown), in
// the same process. Rounds take turns between a rebuild and a run of frames, so other work on the machine
// falls on both; the figures are the medians of the rounds.
// - rebuild_ms: SelectObject of the object and the opening of every section, without drawing.
// - editor_frame_ms: the median frame of the editor afterwards.
// - rebuild_over_frame: their ratio; rebuild_over_60hz: the rebuild against 1/60 s. Target: below 1, so that
//   a selection never makes the editor miss a frame.
// Run under Xvfb: xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_EditorObjectEditor
#include "Core/ComponentDescriptor.h"
#include "Core/GameObject.h"
#include "EditorUI/EditorEngine.h"
#include "EditorUI/Properties/ComponentVariableRows.h"
#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "Engine.h"
#include "support/BenchFolder.h"
#include "support/EditorBench.h"
#include "support/QuietOutput.h"
#include "support/Rounds.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

using namespace KestrinEngine;

namespace {

constexpr int Rounds = 15;
constexpr int WarmUpFrames = 20;
constexpr int FramesPerRound = 20;
constexpr double SixtyHertzFrameMs = 1000.0 / 60.0;

double Milliseconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Selects the object and opens every component section of its object editor, one header after the other;
// each press builds on the list the one before handed over, as the presses of one frame do.
void SelectAndExpand(DriverContext& context, GameObject& object)
{
    EditorPropertiesWindow& window = *context.propertiesWindow;
    context.selection.Select(&object);
    for (const ComponentDescriptor& type : ComponentDescriptors())
        for (EditorUI* widget : WidgetList(NextPropertiesList(window)))
            if (widget->sectionHeader_ && widget->group_ == type.name) {
                widget->Activate();
                break;
            }
}

void EditorSelectionOverEditorFrame(benchmark::State& state)
{
    KestrinBench::BenchFolder folder("kestrin-bench-object-editor");
    folder.Write("Resources/Config/Project.proj",
                 R"({ "Game Title": "Idrazel", "Project Name": "Config", "ZInitial Level": "Green Hill Zone" })");
    folder.LinkResources(std::filesystem::path(KESTRIN_SOURCE_DIR) / "Resources");
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    KestrinBench::QuietEditorEnvironment();
    SDL_InitSubSystem(SDL_INIT_VIDEO);

    KestrinBench::Series rebuild;
    KestrinBench::Series frame;
    KestrinBench::Series ratio;
    std::size_t rows = 0;
    {
        KestrinBench::QuietOutput quiet;
        EditorEngine* editor = nullptr;
        EngineOptions options = KestrinBench::EditorBenchOptions(editor);
        Engine engine(&options);
        if (!engine.StartedUp() || editor == nullptr) {
            state.SkipWithError("the editor did not start");
            std::filesystem::current_path(previous);
            return;
        }
        DriverContext& context = editor->Context();
        engine.Resources().LoadQueued();
        // The level is loaded during the first frames, and the object made afterwards joins it.
        for (int i = 0; i < WarmUpFrames; ++i)
            engine.RunFrame();
        GameObject* object = engine.GetSpace()->AddChild(new GameObject("Everything"));
        for (const ComponentDescriptor& type : ComponentDescriptors())
            type.addTo(*object);
        context.propertiesWindow->currentTab_ = EditorPropertiesWindow::PropertiesTab;
        for (auto _ : state) {
            for (int round = 0; round < Rounds; ++round) {
                const auto start = std::chrono::steady_clock::now();
                SelectAndExpand(context, *object);
                const double rebuildMs = Milliseconds(std::chrono::steady_clock::now() - start);
                std::vector<double> frames;
                for (int i = 0; i < FramesPerRound; ++i) {
                    const auto frameStart = std::chrono::steady_clock::now();
                    engine.RunFrame();
                    frames.push_back(Milliseconds(std::chrono::steady_clock::now() - frameStart));
                }
                const double frameMs = KestrinBench::Median(frames);
                rebuild.Add(rebuildMs);
                frame.Add(frameMs);
                ratio.Add(rebuildMs / frameMs);
            }
        }
        rows = context.propertiesWindow->propertiesList_.size();
        int expanded = 0;
        for (const EditorUI* widget : context.propertiesWindow->propertiesList_)
            expanded += widget->expanded_ ? 1 : 0;
        state.counters["open_sections"] = expanded;
    }
    std::filesystem::current_path(previous);
    rebuild.Report(state, "rebuild_ms", true);
    frame.Report(state, "editor_frame_ms", true);
    ratio.Report(state, "rebuild_over_frame", true);
    state.counters["rebuild_over_60hz"] = rebuild.Median() / SixtyHertzFrameMs;
    state.counters["widgets"] = static_cast<double>(rows);
}
BENCHMARK(EditorSelectionOverEditorFrame)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
