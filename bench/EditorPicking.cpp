// The editor's game-view tools on a level of 10,000 sprite objects: one pick of the object under the mouse
// and one translate-drag step (the per-frame work of a drag: the move, the dirty mark, the properties rows and
// the gizmo following), against one engine frame of the same level in the same process (logic, physics and
// the draw of the 10,000 sprites through the engine's camera). The machine may be shared, so the two take
// turns: Rounds rounds of frames and of tool steps; the figures are the rounds' medians, the ratio
// (pick + drag step) / frame the median of the rounds' ratios. Target: under 0.1.
// Run under Xvfb from anywhere: xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_EditorPicking
#include "Core/GameObject.h"
#include "Core/Transform.h"
#include "EditorUI/Editing/EditorRenderWindowController.h"
#include "EditorUI/Editing/PlainEditingHost.h"
#include "Engine.h"
#include "Graphics/Sprite.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <vector>

using namespace KestrinEngine;

namespace {

constexpr int ObjectCount = 10000;
constexpr int Rounds = 7;
constexpr int FramesPerRound = 20;
constexpr int StepsPerRound = 200;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename Work>
double SecondsPerRun(int runs, Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i)
        work(i);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / runs;
}

// 10,000 small sprites spread over the camera's view at random depths, woken as a level load wakes them.
void FillLevel(GameObject& space, const glm::vec2& halfView)
{
    std::mt19937 random(28);
    std::uniform_real_distribution<float> x(-halfView.x, halfView.x);
    std::uniform_real_distribution<float> y(-halfView.y, halfView.y);
    std::uniform_real_distribution<float> z(0.0f, 20.0f);
    std::uniform_real_distribution<float> size(2.0f, 8.0f);
    for (int i = 0; i < ObjectCount; ++i) {
        auto* object = space.AddChild(new GameObject("Rock " + std::to_string(i)));
        Transform* transform = object->GetComponent<Transform>();
        transform->translation_ = glm::vec3(x(random), y(random), z(random));
        transform->SetScale(glm::vec2(size(random), size(random)));
        object->AddComponent<Sprite>()->SetTexture("DEMO_White.png");
    }
    for (GameObject* object : std::vector<GameObject*>(space.GetChildren()))
        object->SendAwake();
}

void PickAndDragAgainstFrame(benchmark::State& state)
{
    std::filesystem::current_path(KESTRIN_SOURCE_DIR);
    EngineOptions options;
    options.windowed = true;
    options.vsync = false;
    Engine engine(&options);
    if (!engine.StartedUp()) {
        state.SkipWithError("the engine could not start");
        return;
    }
    GameObject& space = *engine.GetSpace();
    const glm::vec2 halfView = engine.GetCameraComponent()->viewportSize_;
    FillLevel(space, halfView);

    PlainEditingHost host(space, *engine.GetCamera(), engine.Input());
    host.viewSize = glm::ivec2(engine.WindowWidth(), engine.WindowHeight());
    host.minimalShader = engine.MinimalShader();
    host.objectEditorShown = true;
    EditorRenderWindowController tools(host);
    for (int frame = 0; frame < 5; ++frame) // resources loaded, caches warm
        engine.RunFrame();

    // The mouse over the middle of the view, where objects overlap; the picked object is selected and a
    // drag of it begun, so that every timed step is a step of a drag under way.
    const glm::vec2 centre = glm::vec2(host.viewSize) * 0.5f;
    host.mouse = centre;
    GameObject* picked = tools.GetObjectFromMousePosition();
    if (!picked) {
        state.SkipWithError("no object under the mouse");
        return;
    }
    engine.Input().OnMouseButtonPressed(1);
    tools.HandleMouseDown();
    tools.Update(); // this press selected the object
    tools.HandleMouseDown();
    tools.Update(); // the next press starts the drag
    if (!tools.IsDragging()) {
        state.SkipWithError("the drag did not start");
        return;
    }

    std::vector<double> frames, picks, drags, ratios;
    for (auto _ : state) {
        for (int round = 0; round < Rounds; ++round) {
            const double frame = SecondsPerRun(FramesPerRound, [&](int) { engine.RunFrame(); });
            GameObject* found = nullptr;
            const double pick = SecondsPerRun(StepsPerRound, [&](int) {
                found = tools.GetObjectFromMousePosition();
                benchmark::DoNotOptimize(found);
            });
            const double drag = SecondsPerRun(StepsPerRound, [&](int step) {
                host.mouse = centre + glm::vec2(static_cast<float>(step % 40), 0.0f);
                tools.Update();
            });
            frames.push_back(frame);
            picks.push_back(pick);
            drags.push_back(drag);
            ratios.push_back((pick + drag) / frame);
        }
    }
    state.counters["frame_ms"] = Median(frames) * 1e3;
    state.counters["pick_us"] = Median(picks) * 1e6;
    state.counters["drag_step_us"] = Median(drags) * 1e6;
    state.counters["ratio"] = Median(ratios);
    state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
    engine.Input().OnMouseButtonReleased(1);
}
BENCHMARK(PickAndDragAgainstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
