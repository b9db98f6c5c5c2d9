// The physics step of one frame (every collider's contact pass, then every body's update) for a level of
// dynamic bodies resting on a floor of static boxes, half of the objects of each kind. The contact pass tests
// every pair by design, so the time grows with the square of the object count: the run reports 250, 500,
// 1,000 and 2,000 objects (2,000 = 1,000 dynamic bodies over 1,000 static boxes) and the fitted growth.
#include "Components/BoxColliderComp.h"
#include "Components/RigidBody.h"
#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Core/Transform.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace KestrinEngine;

namespace {

constexpr float frameTime = 1.0f / 60.0f;

GameObject* AddBox(GameObject& space, glm::vec2 position, bool isStatic)
{
    GameObject* object = space.AddChild(new GameObject(isStatic ? "Floor" : "Crate"));
    Transform* transform = object->GetComponent<Transform>();
    transform->SetTranslation(glm::vec3(position, 0.0f));
    object->AddComponent<BoxColliderComp>()->SetColliderScale(1.0f, 1.0f);
    object->AddComponent<RigidBody>()->static_ = isStatic;
    return object;
}

void Step(GameObject& space)
{
    Events::SendEvent(&space, Events::CollisionUpdate{});
    Events::SendEvent(&space, Events::RigidBodyUpdate{frameTime});
}

// A floor of static 1 x 1 boxes side by side and one crate dropped onto each, settled before timing.
std::unique_ptr<GameObject> MakeLevel(int objectCount)
{
    auto space = std::make_unique<GameObject>("Space");
    const int pairs = objectCount / 2;
    for (int i = 0; i < pairs; ++i)
        AddBox(*space, glm::vec2(static_cast<float>(i) * 1.5f, 0.0f), true);
    for (int i = 0; i < pairs; ++i)
        AddBox(*space, glm::vec2(static_cast<float>(i) * 1.5f, 1.5f), false);
    for (GameObject* object : std::vector<GameObject*>(space->GetChildren()))
        object->SendAwake();
    for (int frame = 0; frame < 60; ++frame)
        Step(*space);
    return space;
}

void BM_PhysicsStep(benchmark::State& state)
{
    const int objects = static_cast<int>(state.range(0));
    std::unique_ptr<GameObject> space = MakeLevel(objects);
    for (auto _ : state)
        Step(*space);
    state.SetComplexityN(objects);
    state.counters["objects"] = objects;
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_PhysicsStep)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNSquared);
