// Selecting an object that carries every listed component and building its object editor with every section
// expanded (the selection's object editor, then each component section opened, so that every value row of
// the shown components is built), against one whole editor frame of the same editor in the same run.
// "rebuild" is the selection and the expansion; "frame" is an engine frame with that object editor shown;
// "all_rows" is the value rows of all 26 listed types built at once (113 rows), the rows' own share.
// Target: a full rebuild costs less than one 60 Hz frame (16.7 ms), so selecting never stutters. Rounds of
// the two alternate; the figures are the medians of the rounds.
// Run from anywhere under Xvfb: xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_EditorObjectEditor
#include "Core/ComponentDescriptor.h"
#include "Core/GameObject.h"
#include "Core/Messages.h"
#include "EditorUI/EditorEngine.h"
#include "EditorUI/EditorPropertiesWindow.h"
#include "EditorUI/Properties/ComponentVariableRows.h"
#include "Engine.h"
#include "Game/ComponentIncludes.h"
#include "Game/ComponentList.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

using namespace KestrinEngine;

namespace {

constexpr int Rounds = 5;
constexpr int RebuildsPerRound = 5;
constexpr int FramesPerRound = 5;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

template <typename Body>
double MillisecondsEach(int count, Body&& body)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i)
        body();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count() / count;
}

void SelectAndExpandEverySection(benchmark::State& state)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("KESTRIN_HEADLESS", "1", 1);
    setenv("KESTRIN_MAIL", "off", 1);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(KESTRIN_SOURCE_DIR);
    // The editor writes the level lists of the levels it shows; the bench leaves the tree as it found it.
    const std::filesystem::path levelLists = "Resources/LevelLists";
    const bool levelListsThere = std::filesystem::exists(levelLists);
    SDL_InitSubSystem(SDL_INIT_VIDEO);

    EngineOptions options;
    options.windowed = true;
    options.vsync = false;
    options.editor = true;
    EditorEngine* editor = nullptr;
    options.editorFactory = [&editor](Engine& engine) {
        auto made = EditorEngine::Create(engine, false);
        editor = static_cast<EditorEngine*>(made.get());
        return made;
    };
    auto engine = std::make_unique<Engine>(&options);
    if (!engine->StartedUp() || !editor) {
        state.SkipWithError("the editor did not start");
        std::filesystem::current_path(previous);
        return;
    }
    engine->RunFrame();
    SetMessageSink([](const std::string&, int) {});

    engine->GetSpace()->AddComponent<LevelLoaderComponent>();
    GameObject* object = engine->GetSpace()->AddChild(new GameObject("Everything"));
    for (const ComponentDescriptor& type : ComponentDescriptors())
        type.addTo(*object);
    EditorPropertiesWindow& properties = *editor->propertiesWindow_;
    properties.currentTab_ = EditorPropertiesWindow::PropertiesTab;

    const auto rebuild = [&] {
        editor->SelectObject(object);
        ForEachComponentType([&]<typename C>() { ToggleComponentVariables<C>(editor); });
    };
    // The value rows of every listed component at once (113 rows), whatever the object editor shows.
    const auto allRows = [&] {
        int row = 7;
        WidgetList rows;
        ForEachComponentType(
            [&]<typename C>() { AddAllVariableRowsToPropertiesWindowList<C>(editor, object, row, rows); });
        benchmark::DoNotOptimize(rows.data());
    };
    std::vector<double> rebuilds;
    std::vector<double> rowBuilds;
    std::vector<double> frames;
    for (auto _ : state) {
        for (int round = 0; round < Rounds; ++round) {
            double rebuildTime = 0.0;
            for (int i = 0; i < RebuildsPerRound; ++i) {
                rebuildTime += MillisecondsEach(1, rebuild);
                // Shows the new object editor and releases what the rebuild left out; not counted.
                engine->RunFrame();
            }
            rebuilds.push_back(rebuildTime / RebuildsPerRound);
            rowBuilds.push_back(MillisecondsEach(RebuildsPerRound, allRows));
            engine->RunFrame();
            frames.push_back(MillisecondsEach(FramesPerRound, [&] { engine->RunFrame(); }));
        }
    }
    const double frame = Median(frames);
    const double rebuildAlone = Median(rebuilds);
    state.counters["rebuild_ms"] = rebuildAlone;
    state.counters["all_rows_ms"] = Median(rowBuilds);
    state.counters["frame_ms"] = frame;
    state.counters["rebuild_over_frame"] = frame > 0.0 ? rebuildAlone / frame : 0.0;
    state.counters["rebuild_over_60hz_frame"] = rebuildAlone / (1000.0 / 60.0);
    state.counters["widgets_shown"] = static_cast<double>(properties.propertiesList_.size());

    SetMessageSink({});
    editor->SelectObject(nullptr);
    engine.reset();
    if (!levelListsThere)
        std::filesystem::remove_all(levelLists);
    std::filesystem::current_path(previous);
}
BENCHMARK(SelectAndExpandEverySection)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
