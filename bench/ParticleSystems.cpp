// Twenty particle systems at the particle cap (163,820 live particles) in one 1280 x 720 camera pass, under
// the display the benchmark runs in (Xvfb with Mesa llvmpipe in practice):
//   Frame/<workers>  one frame's update jobs on the engine's job queue and the draw, reported apart as
//                    update_ms and draw_ms with the update's share of the frame;
//   Update/<workers> the update jobs alone, as the worker count grows from 1 to the engine's own count,
//                    with the speed-up over one worker.
#include "Core/DynamicJobQueue.h"
#include "Core/GameObject.h"
#include "Core/ResourceManager.h"
#include "Core/Transform.h"
#include "Graphics/CameraComponent.h"
#include "Graphics/ParticleSystem.h"
#include "Graphics/Texture.h"

#include <GL/glew.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <thread>
#include <vector>

using namespace KestrinEngine;

namespace {

constexpr int EmitterCount = 20;
constexpr float FrameDelta = 1.0f / 60.0f;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The window, the bundled resources, a camera and the emitters, made once for the whole run.
class Scene {
public:
    static Scene* Get()
    {
        static std::unique_ptr<Scene> scene = Make();
        return scene.get();
    }

    // The update jobs of one frame on a queue of that many workers.
    void Update(ThreadPool::DynamicJobQueue& queue)
    {
        for (ParticleSystem* system : systems_)
            queue.AddJob([system] { system->Update(FrameDelta); });
        queue.WaitForCompletion();
    }

    // One camera pass over the emitters, finished on the GPU.
    void Draw()
    {
        camera_->BeginFrame();
        for (ParticleSystem* system : systems_)
            system->DrawWithBlending(camera_);
        camera_->PostProcess();
        glFinish();
    }

    std::size_t LiveParticles() const
    {
        std::size_t count = 0;
        for (const ParticleSystem* system : systems_)
            count += system->GetParticles().size();
        return count;
    }

private:
    static std::unique_ptr<Scene> Make()
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return nullptr;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        auto scene = std::make_unique<Scene>();
        scene->window_ = SDL_CreateWindow("Particle benchmark", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1280,
                                          720, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!scene->window_ || !SDL_GL_CreateContext(scene->window_))
            return nullptr;
        glewExperimental = GL_TRUE;
        if (glewInit() != GLEW_OK)
            return nullptr;
        glGetError();
        std::filesystem::current_path(KESTRIN_SOURCE_DIR);

        scene->resources_ = std::make_unique<ResourceManager>(2);
        gResourceManager = scene->resources_.get();
        scene->resources_->GetLoader().Start();
        Texture::SetFallbacks(scene->resources_->GetTexture("DP_cloud_02.png"),
                              scene->resources_->GetTexture("DP_cloud_07.png"));

        scene->cameraObject_ = std::make_unique<GameObject>("Camera");
        scene->cameraObject_->GetComponent<Transform>()->SetTranslation(glm::vec3(0.0f, 0.0f, 15.0f));
        scene->camera_ = scene->cameraObject_->AddComponent<CameraComponent>();
        scene->camera_->viewportSize_ = glm::vec2(100.0f * 16.0f / 9.0f, 100.0f);
        scene->camera_->SetScreenSize(1280.0f, 720.0f);

        scene->space_ = std::make_unique<GameObject>("Space");
        ParticleSystem::SeedRandom(2026);
        for (int i = 0; i < EmitterCount; ++i) {
            auto* object = new GameObject("Emitter");
            scene->space_->AddChild(object);
            object->GetComponent<Transform>()->SetTranslation(
                glm::vec3(-150.0f + 15.0f * static_cast<float>(i), 0.0f, 1.0f + 0.1f * static_cast<float>(i)));
            ParticleSystem* system = object->AddComponent<ParticleSystem>();
            system->additive_ = i % 2 == 0;
            system->SetEmitRate(1.0e6f);
            system->SetLifeTime(1.0e6f, 1.0e6f);
            system->SetVelocityMin(-5.0f, -20.0f);
            system->SetVelocityMax(5.0f, -5.0f);
            system->start_position_min_ = glm::vec2(-4.0f, -1.0f);
            system->start_position_max_ = glm::vec2(4.0f, 1.0f);
            system->global_force_ = glm::vec2(0.5f, 1.0f);
            system->drag_ = glm::vec2(0.01f, 0.01f);
            system->rot_vel_min_ = -2.0f;
            system->rot_vel_max_ = 2.0f;
            system->scale_min_ = 0.5f;
            system->scale_max_ = 2.0f;
            system->SetColorStart(1.0f, 0.6f, 0.2f, 0.8f);
            system->SetColorEnd(0.4f, 0.1f, 0.0f, 0.0f);
            scene->systems_.push_back(system);
        }
        // The shaders load on this thread, the textures on the loader's.
        scene->resources_->LoadQueued();
        scene->resources_->GetLoader().WaitForCompletion();
        scene->resources_->LoadQueued();
        // Fill every system to the cap; from then on each update moves 8,191 particles and emits none.
        ThreadPool::DynamicJobQueue queue(1);
        queue.Start();
        scene->Update(queue);
        return scene;
    }

    SDL_Window* window_ = nullptr;
    std::unique_ptr<ResourceManager> resources_;
    std::unique_ptr<GameObject> cameraObject_;
    CameraComponent* camera_ = nullptr;
    std::unique_ptr<GameObject> space_;
    std::vector<ParticleSystem*> systems_;
};

unsigned EngineWorkers()
{
    return ThreadPool::DynamicJobQueue::EngineWorkerCount(std::max(1u, std::thread::hardware_concurrency()));
}

// Seconds per frame of the update alone, by worker count, for the speed-up figure.
std::map<int, double>& UpdateSeconds()
{
    static std::map<int, double> seconds;
    return seconds;
}

void Frame(benchmark::State& state)
{
    Scene* scene = Scene::Get();
    if (!scene) {
        state.SkipWithError("no OpenGL 4.1 window (run under xvfb-run)");
        return;
    }
    ThreadPool::DynamicJobQueue queue(static_cast<unsigned>(state.range(0)));
    queue.Start();
    double update = 0.0;
    double draw = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        scene->Update(queue);
        const auto updated = Clock::now();
        scene->Draw();
        const auto drawn = Clock::now();
        update += Milliseconds(updated - start);
        draw += Milliseconds(drawn - updated);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["particles"] = static_cast<double>(scene->LiveParticles());
    state.counters["update_ms"] = update / frames;
    state.counters["draw_ms"] = draw / frames;
    state.counters["update_share"] = update / (update + draw);
}

void Update(benchmark::State& state)
{
    Scene* scene = Scene::Get();
    if (!scene) {
        state.SkipWithError("no OpenGL 4.1 window (run under xvfb-run)");
        return;
    }
    const int workers = static_cast<int>(state.range(0));
    ThreadPool::DynamicJobQueue queue(static_cast<unsigned>(workers));
    queue.Start();
    double total = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        scene->Update(queue);
        total += Milliseconds(Clock::now() - start) / 1000.0;
    }
    const double perFrame = total / static_cast<double>(state.iterations());
    UpdateSeconds()[workers] = perFrame;
    state.counters["particles"] = static_cast<double>(scene->LiveParticles());
    state.counters["update_ms"] = perFrame * 1000.0;
    if (UpdateSeconds().count(1))
        state.counters["speedup"] = UpdateSeconds()[1] / perFrame;
}

void WorkerCounts(benchmark::internal::Benchmark* benchmark)
{
    const int all = static_cast<int>(EngineWorkers());
    for (int workers = 1; workers < all; workers *= 2)
        benchmark->Arg(workers);
    benchmark->Arg(all);
}

BENCHMARK(Frame)->Arg(static_cast<int>(EngineWorkers()))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Update)->Apply(WorkerCounts)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
