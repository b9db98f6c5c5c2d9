// One commit of a typed character into a Transform translation box of the editor, while an object that
// carries every listed component and two scripts is selected, against a plain Transform::SetTranslation in
// the same run: commits per second and their cost in microseconds. "commit" is the commit alone (the member
// its row holds, then the script step); "keystroke" is a typed character as the box takes it (the slot's
// text rendered again, then the commit). Target: a keystroke costs less than 50 us, so typing never drops a
// frame. Rounds of the three alternate; the figures are the medians of the rounds.
// The editor runs in a temporary folder whose Resources/ links the bundled files, so that what it writes at
// start-up (the level lists) stays out of the source tree.
// Run from anywhere under Xvfb: xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_EditorTextCommit
#include "Core/ComponentDescriptor.h"
#include "Core/GameObject.h"
#include "Core/Messages.h"
#include "EditorUI/EditorEngine.h"
#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "EditorUI/Widgets/EditorTextInput.h"
#include "Engine.h"
#include "Game/ComponentIncludes.h"
#include "support/BenchFolder.h"
#include "support/EditorBench.h"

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

constexpr int Rounds = 9;
constexpr int CommitsPerRound = 2000;
constexpr int TranslationsPerRound = 200000;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

template <typename Body>
double MicrosecondsEach(int count, Body&& body)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i)
        body(i);
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::micro>(end - start).count() / count;
}

void TranslationBoxCommit(benchmark::State& state)
{
    KestrinBench::QuietEditorEnvironment();
    KestrinBench::BenchFolder folder("kestrin-bench-text-commit");
    folder.LinkResources(std::filesystem::path(KESTRIN_SOURCE_DIR) / "Resources");
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    SDL_InitSubSystem(SDL_INIT_VIDEO);

    EditorEngine* editor = nullptr;
    EngineOptions options = KestrinBench::EditorBenchOptions(editor);
    auto engine = std::make_unique<Engine>(&options);
    if (!engine->StartedUp() || !editor) {
        state.SkipWithError("the editor did not start");
        std::filesystem::current_path(previous);
        return;
    }
    DriverContext& context = editor->Context();
    engine->RunFrame();
    SetMessageSink([](const std::string&, int) {});

    engine->GetSpace()->AddComponent<LevelLoaderComponent>();
    GameObject* object = engine->GetSpace()->AddChild(new GameObject("Everything"));
    for (const ComponentDescriptor& type : ComponentDescriptors())
        type.addTo(*object);
    object->AddComponent<LuaComponent>()->AddScript("LevelExit");
    object->AddComponent<LuaComponent>()->AddScript("SelfDestruct");
    context.selection.Set(object);
    Transform* transform = object->GetComponent<Transform>();

    EditorPropertiesWindow& properties = *context.propertiesWindow;
    auto made = std::make_unique<EditorTextInput>(properties.GetRenderer(), context, 3);
    EditorTextInput& box = *made;
    box.SetPosition(0, 0);
    box.SetSize(300, 25);
    box.EditComponentMember("Transform", "translation_");
    for (int slot = 0; slot < 3; ++slot)
        box.SetValue(1.0f, slot);

    std::vector<double> keystrokes;
    std::vector<double> commits;
    std::vector<double> translations;
    for (auto _ : state) {
        for (int round = 0; round < Rounds; ++round) {
            // Typing a digit and taking it back: two keystrokes, each committed.
            keystrokes.push_back(MicrosecondsEach(CommitsPerRound, [&](int i) {
                if (i % 2 == 0)
                    box.InsertText(-1, true, "5");
                else
                    box.DeleteBackward();
            }));
            commits.push_back(MicrosecondsEach(CommitsPerRound, [&](int) { box.PropertiesUpdate(); }));
            translations.push_back(MicrosecondsEach(TranslationsPerRound, [&](int i) {
                transform->SetTranslation(glm::vec3(static_cast<float>(i), 2.0f, 3.0f));
                benchmark::DoNotOptimize(transform->translation_);
            }));
        }
    }
    benchmark::DoNotOptimize(transform->GetTranslation());

    const double keystroke = Median(keystrokes);
    const double commit = Median(commits);
    const double translation = Median(translations);
    state.counters["keystroke_us"] = keystroke;
    state.counters["commit_us"] = commit;
    state.counters["set_translation_us"] = translation;
    state.counters["keystrokes_per_second"] = 1e6 / keystroke;
    state.counters["commits_per_second"] = 1e6 / commit;
    state.counters["set_translations_per_second"] = 1e6 / translation;
    state.counters["commit_over_set_translation"] = commit / translation;

    SetMessageSink({});
    context.selection.Set(nullptr);
    made.reset();
    engine.reset();
    std::filesystem::current_path(previous);
}
BENCHMARK(TranslationBoxCommit)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
