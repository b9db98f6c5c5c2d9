// Frames per second of a scene of moving, turning sprites (one 32 x 32 texture, 2,000 and 10,000 of them) in a
// 1280 x 720 window with vertical sync and bloom off, drawn by the engine's camera pass, and the same scene
// drawn by LOVE 11.4 ("love", Debian's package) in the same run, with their ratio (engine / LOVE; 1.0 or
// more: not slower). Both draw each sprite 32 pixels square about its centre, moved, bounced off the window's
// edges and turned by the same numbers; LOVE runs a main loop without its default 1 ms sleep per frame.
// The machine may be shared with other work, so the two programs take turns: Rounds rounds of one engine
// measurement and one LOVE measurement each; the figures are the medians of the rounds, the ratio the median
// of the rounds' ratios (ratio_min and ratio_max show the spread).
// Run under Xvfb: xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_SpriteScene
// Without a "love" program the engine's figure is still given, and the benchmark says that LOVE is missing.
#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Core/ResourceManager.h"
#include "Core/Transform.h"
#include "Graphics/CameraComponent.h"
#include "Graphics/DrawEvents.h"
#include "Graphics/GraphicsSettings.h"
#include "Graphics/Mesh.h"
#include "Graphics/Shader.h"
#include "Graphics/Sprite.h"
#include "Graphics/SpriteBatch.h"
#include "Graphics/Texture.h"
#include "support/ChildProcess.h"
#include "support/LoveGame.h"
#include "support/Rounds.h"

#include <GL/glew.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace KestrinEngine;
using namespace KestrinBench;

namespace {

constexpr int Width = 1280;
constexpr int Height = 720;
constexpr double MeasureSeconds = 2.0;
constexpr int WarmFrames = 30;
constexpr int Rounds = 5;
// One world unit per pixel, as LOVE draws; sprites are 32 x 32 pixels.
constexpr float SpriteSize = 32.0f;

// Start position (x, y), velocity (vx, vy), angle and turning speed of one sprite.
struct Start {
    float x, y, vx, vy, angle, spin;
};

// The same starts for both programs: a fixed seed.
std::vector<Start> Scene(int count)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0.0f, Width), y(0.0f, Height), v(-120.0f, 120.0f), angle(0.0f, 6.2831853f),
        spin(-3.0f, 3.0f);
    std::vector<Start> scene;
    for (int i = 0; i < count; ++i)
        scene.push_back({x(random), y(random), v(random), v(random), angle(random), spin(random)});
    return scene;
}

struct Mover {
    Transform* transform;
    glm::vec2 velocity;
    float spin;
};

// Moves and bounces within the window, as the LOVE script does.
void Move(glm::vec2& position, glm::vec2& velocity, float dt)
{
    position += velocity * dt;
    for (int axis = 0; axis < 2; ++axis) {
        const float limit = axis == 0 ? Width : Height;
        if (position[axis] < 0.0f || position[axis] > limit) {
            velocity[axis] = -velocity[axis];
            position[axis] = std::clamp(position[axis], 0.0f, limit);
        }
    }
}

// The engine's side: its window, context, resources and the scene of sprites, kept over all rounds.
class EngineScene {
public:
    explicit EngineScene(int count)
    {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window_ = SDL_CreateWindow("Sprite scene", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Width, Height,
                                   SDL_WINDOW_OPENGL);
        context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
        if (!context_) {
            error_ = SDL_GetError();
            return;
        }
        glewExperimental = GL_TRUE;
        glewInit();
        glGetError();
        SDL_GL_SetSwapInterval(0);
        glEnable(GL_BLEND);

        resources_ = std::make_unique<ResourceManager>(4);
        gResourceManager = resources_.get();
        resources_->GetLoader().Start();
        BloomSwitch = false;

        space_ = std::make_unique<GameObject>("Space");
        cameraObject_ = std::make_unique<GameObject>("Camera");
        cameraObject_->GetComponent<Transform>()->SetTranslation(glm::vec3(Width / 2.0f, Height / 2.0f, 15.0f));
        camera_ = cameraObject_->AddComponent<CameraComponent>();
        camera_->viewportSize_ = glm::vec2(Width / 2.0f, Height / 2.0f);
        camera_->SetScreenSize(Width, Height);

        int index = 0;
        for (const Start& start : Scene(count)) {
            GameObject* object = new GameObject("Sprite");
            space_->AddChild(object);
            Transform* transform = object->GetComponent<Transform>();
            // LOVE draws in the order given; here a later sprite is nearer, as in LOVE.
            const float z = 1.0f + 10.0f * static_cast<float>(index++) / static_cast<float>(count);
            transform->SetTranslation(glm::vec3(start.x, Height - start.y, z));
            transform->SetRotation(-start.angle);
            transform->SetScale(glm::vec2(SpriteSize));
            object->AddComponent<Sprite>()->SetTexture("DEMO_Checker32.png");
            object->SendAwake();
            movers_.push_back({transform, glm::vec2(start.vx, -start.vy), -start.spin});
        }
        resources_->LoadQueued();
        resources_->GetLoader().WaitForCompletion();
        for (int i = 0; i < WarmFrames; ++i)
            Frame(1.0f / 60.0f);
    }

    ~EngineScene()
    {
        if (resources_) {
            space_.reset();
            cameraObject_.reset();
            resources_->UnloadAll();
            SpriteBatch::ReleaseBuffers();
            ReleaseQuadMeshes();
            gResourceManager = nullptr;
            resources_.reset();
        }
        if (context_)
            SDL_GL_DeleteContext(context_);
        if (window_)
            SDL_DestroyWindow(window_);
    }

    bool Ready() const { return context_ != nullptr; }
    const std::string& Error() const { return error_; }

    // Frames per second over `seconds` of frames, each with the real time since the last as its step.
    double Measure(double seconds)
    {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        auto last = start;
        long frames = 0;
        while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
            const auto now = Clock::now();
            Frame(static_cast<float>(std::chrono::duration<double>(now - last).count()));
            last = now;
            ++frames;
        }
        return static_cast<double>(frames) / std::chrono::duration<double>(Clock::now() - start).count();
    }

private:
    void Frame(float dt)
    {
        for (Mover& mover : movers_) {
            glm::vec3 p = mover.transform->GetTranslation();
            glm::vec2 xy(p.x, p.y);
            Move(xy, mover.velocity, dt);
            mover.transform->SetTranslation(glm::vec3(xy, p.z));
            mover.transform->Rotate(mover.spin * dt);
        }
        glClear(GL_COLOR_BUFFER_BIT);
        camera_->BeginFrame();
        glClear(GL_DEPTH_BUFFER_BIT);
        const Events::Draw draw{camera_, dt, 1.0};
        Events::SendEvent(space_.get(), draw);
        camera_->PostProcess();
        SDL_GL_SwapWindow(window_);
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::string error_;
    std::unique_ptr<ResourceManager> resources_;
    std::unique_ptr<GameObject> space_;
    std::unique_ptr<GameObject> cameraObject_;
    CameraComponent* camera_ = nullptr;
    std::vector<Mover> movers_;
};

// The LOVE game of the same scene: it prints "FPS <figure>" after measuring and quits.
void WriteLoveScene(const std::filesystem::path& folder, const std::filesystem::path& image, int count)
{
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(image, folder / "sprite.png", std::filesystem::copy_options::overwrite_existing);
    std::ostringstream game;
    game << "local sprites = {}\nlocal image\nlocal frames, elapsed, warm = 0, 0, " << WarmFrames
         << "\n"
            "function love.load()\n  image = love.graphics.newImage('sprite.png')\n";
    for (const Start& s : Scene(count))
        game << "  sprites[#sprites + 1] = {" << s.x << ", " << s.y << ", " << s.vx << ", " << s.vy << ", " << s.angle
             << ", " << s.spin << "}\n";
    game << "end\n"
            "function love.update(dt)\n"
            "  for _, s in ipairs(sprites) do\n"
            "    s[1] = s[1] + s[3] * dt; s[2] = s[2] + s[4] * dt; s[5] = s[5] + s[6] * dt\n"
            "    if s[1] < 0 or s[1] > "
         << Width << " then s[3] = -s[3]; s[1] = math.min(math.max(s[1], 0), " << Width
         << ") end\n"
            "    if s[2] < 0 or s[2] > "
         << Height << " then s[4] = -s[4]; s[2] = math.min(math.max(s[2], 0), " << Height
         << ") end\n"
            "  end\n"
            "  if warm > 0 then warm = warm - 1; return end\n"
            "  frames = frames + 1; elapsed = elapsed + dt\n"
            "  if elapsed >= "
         << MeasureSeconds
         << " then print(string.format('FPS %f', frames / elapsed)); io.stdout:flush(); love.event.quit() end\n"
            "end\n"
            "function love.draw()\n"
            "  for _, s in ipairs(sprites) do love.graphics.draw(image, s[1], s[2], s[5], 1, 1, 16, 16) end\n"
            "end\n";
    WriteLoveGame(folder, Width, Height, game.str());
}

// LOVE's figure for the game in `folder`; 0 when it cannot be run (`missing` tells whether the program was not
// found at all).
double LoveFramesPerSecond(const std::filesystem::path& folder, bool& missing)
{
    const ChildRun run = RunChild({"love", folder.string()}, folder);
    missing = !run.started;
    for (const auto& [time, line] : run.lines) {
        double fps = 0.0;
        if (std::sscanf(line.c_str(), "FPS %lf", &fps) == 1)
            return fps;
    }
    return 0.0;
}

void SpriteScene(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::filesystem::current_path(KESTRIN_SOURCE_DIR);
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kestrin_love_sprites_" + std::to_string(getpid()));
    WriteLoveScene(folder, "Resources/Textures/DEMO_Checker32.png", count);
    Series engine, love, ratios;
    bool loveMissing = false;
    for (auto _ : state) {
        EngineScene scene(count);
        if (!scene.Ready()) {
            state.SkipWithError(("no GL window: " + scene.Error()).c_str());
            break;
        }
        for (int round = 0; round < Rounds; ++round) {
            const double ours = scene.Measure(MeasureSeconds);
            engine.Add(ours);
            if (loveMissing)
                continue;
            const double figure = LoveFramesPerSecond(folder, loveMissing);
            if (figure > 0.0) {
                love.Add(figure);
                ratios.Add(ours / figure);
            }
        }
    }
    std::filesystem::remove_all(folder);
    engine.Report(state, "engine_fps");
    if (!ratios.Empty()) {
        love.Report(state, "love_fps");
        ratios.Report(state, "ratio", true);
        state.SetLabel("engine / LOVE 11.4, median of " + std::to_string(ratios.Count()) + " alternating rounds");
    } else {
        state.SetLabel(loveMissing ? "no LOVE comparison: the program \"love\" is not installed (Debian package love)"
                                   : "no LOVE comparison: love ran but reported no figure");
    }
    SDL_Quit();
}

} // namespace

BENCHMARK(SpriteScene)->Arg(2000)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);
