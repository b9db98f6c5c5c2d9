// Engine start-up, the frame loop and shutdown.
#include "Engine.h"

#include "Graphics/GLError.h"
#include "Scripting/LuaBinder.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <thread>

namespace KestrinEngine {

namespace {

constexpr int StartWidth = 1280;
constexpr int StartHeight = 720;

// The number of frames after which the engine quits by itself, from KESTRIN_QUIT_AFTER_FRAMES; 0 for none.
long FrameLimitFromEnvironment()
{
    const char* text = std::getenv("KESTRIN_QUIT_AFTER_FRAMES");
    if (!text)
        return 0;
    char* end = nullptr;
    const long frames = std::strtol(text, &end, 10);
    return (end != text && *end == '\0' && frames > 0) ? frames : 0;
}

unsigned ProcessorCount()
{
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace

Engine::Engine(EngineOptions* options)
    : input_(options->record, options->playback, options->inputFile, options->random)
    , options_(options)
    , vsync_(options->vsync)
    , resources_(ProcessorCount())
    , errorTexture_("DP_cloud_02.png", 0)
    , loadingTexture_("DP_cloud_07.png", 0)
{
    gResourceManager = &resources_;
    jobQueue_ = new ThreadPool::DynamicJobQueue(ThreadPool::DynamicJobQueue::EngineWorkerCount(ProcessorCount()));

    if (!InitSDL() || !CreateGameWindow() || !InitGraphics())
        return;
    input_.SetWindowSize(WindowWidth(), windowHeight_);
    graphicsSettings_.SetWindow(window_);
    graphicsSettings_.SetEngineFlags(&fullscreen_, &vsync_);
    InitShaders();

    // The stand-ins load now, on this thread, so that every texture has something to show from the start.
    errorTexture_.Load();
    loadingTexture_.Load();
    Texture::SetFallbacks(&errorTexture_, &loadingTexture_);

    luaEngine_ = std::make_unique<LuaEngine>(this);
    LuaBinder::BindAll(*luaEngine_);
    luaEngine_->LoadCoreScripts();

    // Loads may run from here on: everything they read has been published.
    resources_.GetLoader().Start();

    if (options_->editor) {
        gameRunning_ = false;
        editor_ = std::make_unique<EditorEngine>(this, false);
    } else {
        gameRunning_ = true;
    }

    windowHeight_ = StartHeight;
    SDL_SetWindowSize(window_, WindowWidth(), windowHeight_);
    if (!options_->editor && !options_->windowed) {
        fullscreen_ = true;
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    jobQueue_->Start();
    startedUp_ = true;
}

Engine::~Engine()
{
    editor_.reset();
    // Every resource goes while the OpenGL context still exists.
    resources_.UnloadAll();
    if (quadMesh_) {
        ReleaseQuadMeshes();
        CheckGLError("Mesh", 54);
        quadMesh_ = nullptr;
    }
    delete jobQueue_;
    jobQueue_ = nullptr;
    luaEngine_.reset();
    if (Texture::GetErrorTexture() == &errorTexture_)
        Texture::SetFallbacks(nullptr, nullptr);
    if (gResourceManager == &resources_)
        gResourceManager = nullptr;

    if (glContext_)
        SDL_GL_DeleteContext(glContext_);
    if (window_)
        SDL_DestroyWindow(window_);
    if (sdlStarted_) {
        // Only this engine's share of SDL ends here; SDL itself goes once nothing else uses it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
            SDL_Quit();
    }
}

bool Engine::InitSDL()
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::cout << "SDL_Init" << " error: " << SDL_GetError() << std::endl;
        return false;
    }
    sdlStarted_ = true;
    SDL_SetRelativeMouseMode(SDL_TRUE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    return true;
}

bool Engine::CreateGameWindow()
{
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0) {
        x = (mode.w - StartWidth) / 2;
        y = (mode.h - StartHeight) / 2;
    }
    window_ = SDL_CreateWindow("Idrazel", x, y, StartWidth, StartHeight,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!window_) {
        std::cout << "SDL_CreateWindow" << " error: " << SDL_GetError() << std::endl;
        return false;
    }
    return true;
}

bool Engine::InitGraphics()
{
    // The driver profile that selects a discrete GPU exists only in NVIDIA's Windows driver interface;
    // on this platform the driver chooses.
    glContext_ = SDL_GL_CreateContext(window_);
    if (!glContext_) {
        std::cout << "SDL_GL_CreateContext" << " error: " << SDL_GetError() << std::endl;
        return false;
    }
    glewExperimental = GL_TRUE;
    SDL_GL_SetSwapInterval(vsync_ ? 1 : 0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    const GLenum glewResult = glewInit();
    if (glewResult != GLEW_OK) {
        std::cout << "Failed to initialize GLEW" << std::endl;
        return false;
    }

    // Setting GL_TEXTURE_2D and GLEW's probing leave errors in a core context.
    std::cout << "===IGNORE THESE ERRORS, CLEARING OPENGL'S ERROR BUFFER===" << std::endl;
    CheckGLError("Engine", 467);
    std::cout << "===STOP IGNORING ERRORS NOW===" << std::endl;

    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glViewport(0, 0, WindowWidth(), windowHeight_);
    return true;
}

void Engine::InitShaders()
{
    // Queued here, loaded with everything else the entry point queues before the first frame.
    minimalShader_ = resources_.GetShader("minimal");
    quadMesh_ = GetQuadMesh(1, 1);
    CheckGLError("Engine", 502);
}

void Engine::Run()
{
    const long frameLimit = FrameLimitFromEnvironment();
    deltaTime_ = 0.0;
    for (long frame = 1; !quit_; ++frame) {
        RunFrame();
        if (frameLimit > 0 && frame >= frameLimit)
            quit_ = true;
    }
}

void Engine::RunFrame()
{
    FrameProfile& profile = *currentProfile_;
    profile.BeginFrame(FrameProfile::Now());
    input_.Update(deltaTime_);
    profile.RecordStep("Input", FrameProfile::Now());

    HandleEvents();
    profile.RecordStep("SDL", FrameProfile::Now());
    profile.RecordStep("Logic Update", FrameProfile::Now());
    profile.RecordStep("Physics", FrameProfile::Now());
    profile.RecordStep("Audio Update", FrameProfile::Now());

    // Nothing is deleted or switched while a job may still touch the level.
    jobQueue_->WaitForCompletion();
    profile.RecordStep("Destruction", FrameProfile::Now());
    profile.RecordStep("Switching", FrameProfile::Now());

    glClear(GL_COLOR_BUFFER_BIT);
    profile.RecordStep("Draw", FrameProfile::Now());

    resources_.LoadQueued();
    profile.RecordStep("Loading Resources", FrameProfile::Now());

    SDL_GL_SwapWindow(window_);
    profile.RecordStep("Swap Buffers", FrameProfile::Now());

    deltaTime_ = profile.EndFrame(FrameProfile::Now());
    std::swap(currentProfile_, previousProfile_);
}

void Engine::HandleEvents()
{
    while (SDL_PollEvent(&event_)) {
        if (editor_ && editor_->HandleEvent(&event_)) {
            // The editor was closed: the events still queued wait for a frame that will not come.
            quit_ = true;
            return;
        }
        input_.HandleEvent(event_, nullptr, nullptr);
        switch (event_.type) {
        case SDL_QUIT:
            if (!options_->editor)
                quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (event_.window.event == SDL_WINDOWEVENT_RESIZED || event_.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                OnWindowResized();
            break;
        case SDL_KEYUP:
            if (event_.key.keysym.scancode == SDL_SCANCODE_F2)
                showProfiler_ = showProfiler_ ? 0 : 1;
            break;
        default:
            break;
        }
    }
}

void Engine::OnWindowResized()
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    if (height <= 0)
        return;
    windowHeight_ = height;
    aspectRatio_ = static_cast<float>(width) / static_cast<float>(height);
    glViewport(0, 0, width, height);
    input_.SetWindowSize(width, height);
}

void Engine::ExecuteLuaString(const std::string& text)
{
    luaEngine_->RunString(text.c_str());
}

void Engine::RequestLevel(const std::string& level)
{
    switchLevel_ = true;
    levelName_ = level;
}

void Engine::LoadUILevel(const std::string& level)
{
    switchUILevel_ = true;
    uiLevelName_ = level;
}

} // namespace KestrinEngine
