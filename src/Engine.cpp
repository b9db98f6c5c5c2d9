// Engine start-up, the frame loop, the engine's requests and shutdown.
#include "Engine.h"

#include "AudioEngine/AudioUpdate.h"
#include "Components/BoxColliderComp.h"
#include "Core/Console.h"
#include "Core/ErrorReport.h"
#include "Core/EventListener.h"
#include "Core/Messages.h"
#include "Core/Transform.h"
#include "Game/GameBindings.h"
#include "Graphics/CameraComponent.h"
#include "Graphics/CameraController.h"
#include "Graphics/DrawEvents.h"
#include "Graphics/GLError.h"
#include "Graphics/ParticleBuffers.h"
#include "Graphics/SpriteBatch.h"
#include "Graphics/SpriteText.h"
#include "Graphics/SpriteUniforms.h"
#include "Platform/Lua/LuaException.h"
#include "Platform/Lua/LuaStack.h"
#include "Platform/OS/KnownFolders.h"
#include "Platform/OS/SystemInfo.h"
#include "Serialization/ArchetypeSerializer.h"
#include "Serialization/EditorLink.h"
#include "Serialization/GameStartSerializer.h"
#include "Serialization/LevelSerializer.h"
#include "Serialization/SerializerNames.h"
#include "Serialization/SoundSerializer.h"

#include <GL/glew.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <sstream>

namespace KestrinEngine {

namespace {

constexpr const char* UISpaceName = "UI Space";
constexpr int StartWidth = 1280;
constexpr int StartHeight = 720;

// True when the name is one of the game's menu levels, during which losing the window's focus does not pause
// the game.
bool IsMenuLevel(const GameContent& content, const std::string& name)
{
    return std::find(content.menuLevels.begin(), content.menuLevels.end(), name) != content.menuLevels.end();
}

// A positive frame number from the environment variable; 0 when it is unset or not one.
long FrameNumberFromEnvironment(const char* variable)
{
    const char* text = std::getenv(variable);
    if (!text)
        return 0;
    char* end = nullptr;
    const long frames = std::strtol(text, &end, 10);
    return (end != text && *end == '\0' && frames > 0) ? frames : 0;
}

// True when the environment variable is set to anything but empty or "0".
bool SwitchFromEnvironment(const char* variable)
{
    const char* text = std::getenv(variable);
    return text != nullptr && *text != '\0' && std::string(text) != "0";
}

// The fixed frame time from KESTRIN_FIXED_FRAME_TIME in seconds, capped as measured frames are; 0 when it is
// unset or not a positive number.
double FixedFrameTimeFromEnvironment()
{
    const char* text = std::getenv("KESTRIN_FIXED_FRAME_TIME");
    if (!text)
        return 0.0;
    char* end = nullptr;
    const double seconds = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(seconds > 0.0))
        return 0.0;
    return std::min(seconds, static_cast<double>(FrameProfile::MaxFrameDuration));
}

unsigned ProcessorCount()
{
    return Platform::GetProcessorCount();
}

void PlaceCamera(GameObject& camera)
{
    camera.GetComponent<Transform>()->SetTranslation(glm::vec3(0.0f, 0.0f, 15.0f));
}

} // namespace

Engine::Engine(EngineOptions* options)
    : input_(options->record, options->playback, options->inputFile, options->random)
    , space_(new GameObject("Space"))
    , uiSpace_(new GameObject(UISpaceName))
    , options_(options)
    , vsync_(options->vsync)
    , resources_(ProcessorCount())
    , errorTexture_(content_.errorTexture.c_str(), 0)
    , loadingTexture_(content_.loadingTexture.c_str(), 0)
{
    serializers_ = std::make_unique<SerializationManager>(this);
    archetypes_ = std::make_unique<ArchetypeManager>(this);
    gArchetypeManager = archetypes_.get();
    serializers_->Register(std::make_unique<LevelSerializer>(this, SerializerNames::Level));
    serializers_->Register(std::make_unique<ArchetypeSerializer>(this, SerializerNames::Archetypes));
    serializers_->Register(std::make_unique<SoundSerializer>(this, SerializerNames::Sound));
    serializers_->Register(std::make_unique<GameStartSerializer>(this, SerializerNames::GameStart));
    gResourceManager = &resources_;
    jobQueue_ =
        std::make_unique<ThreadPool::DynamicJobQueue>(ThreadPool::DynamicJobQueue::EngineWorkerCount(ProcessorCount()));
    space_->SetPaused(false);
    uiSpace_->SetPaused(false);
    fixedFrameTime_ = FixedFrameTimeFromEnvironment();

    if (!InitSDL() || !CreateGameWindow() || !InitGraphics())
        return;
    input_.SetWindowSize(WindowWidth(), windowHeight_);
    graphicsSettings_.SetWindow(window_);
    graphicsSettings_.SetEngineFlags(&fullscreen_, &vsync_);
    graphicsSettings_.SetWindowSizeChanged([this] { OnWindowResized(); });

    InitMainCamera();
    InitShaders();
    cheatCreator_ = std::make_unique<CheatCreator>();
    InitUICamera();
    input_.SetCameras(cameraComponent_, uiCameraComponent_);
    space_->AddComponent<Events::EventListener<Events::DebugDraw>>()->Connect<&CameraComponent::DrawPerformanceOverlay>(
        cameraComponent_);

    audio_ = std::make_unique<AudioEngine>();
    bankEngine_ = std::make_unique<BankEngine>();

    // The stand-ins load now, on this thread, so that every texture has something to show from the start.
    errorTexture_.Load();
    loadingTexture_.Load();
    Texture::SetFallbacks(&errorTexture_, &loadingTexture_);

    console_ = camera_.AddComponent<Console>();
    console_->SetEditorLookup([this] { return editor_.get(); });
    console_->SetScreen(cameraComponent_);
    console_->SetLevelSpace(space_);
    console_->SetCommandRunner([this](const std::string& commandLine) { ExecuteLuaString(commandLine); });
    // Opening the console pauses the game directly, without the pause menu.
    console_->SetPauseHandler([this](bool paused) {
        paused_ = paused;
        space_->SetPaused(paused);
    });
    space_->AddComponent<Events::EventListener<Events::DebugDraw>>()->Connect(console_,
                                                                              &Console::Draw<Events::DebugDraw>);
    bankEngine_->ReportMasterBankFailures();
    screenshots_ = std::make_unique<ScreenshotWriter>(Platform::GetKnownFolderPath("Pictures"));

    luaEngine_ = std::make_unique<LuaEngine>([this](lua_State* L) { Lua::Stack<Engine*>::Push(L, this); },
                                             archetypes_.get());
    BindGameToLua(*luaEngine_);
    luaEngine_->LoadCoreScripts();

    // Loads may run from here on: everything they read has been published.
    resources_.GetLoader().Start();

    if (options_->editor) {
        gameRunning_ = false;
        // An editor that could not be built has reported why; the run does not start.
        if (options_->editorFactory && !(editor_ = options_->editorFactory(*this)))
            return;
        serializers_->LoadProject(SerializerNames::DefaultProject);
    } else {
        gameRunning_ = true;
        serializers_->Load(SerializerNames::GameStart, SerializerNames::DefaultProject);
    }

    windowHeight_ = StartHeight;
    SDL_SetWindowSize(window_, WindowWidth(), windowHeight_);
    const float height = static_cast<float>(windowHeight_);
    cameraComponent_->SetScreenSize(height * aspectRatio_, height);
    uiCameraComponent_->SetScreenSize(height * aspectRatio_, height);
    // Through the settings, so that the settings screen shows the switch as it is.
    if (!options_->editor && !options_->windowed)
        graphicsSettings_.SetFullscreen(true);
    ParticleBuffers::Create();
    jobQueue_->Start();
    startedUp_ = true;
    if (editor_)
        editor_->StartedUp();
}

Engine::~Engine()
{
    editor_.reset();
    // Screenshots still being written are finished before anything goes.
    screenshots_.reset();
    // Workers may still run the last frame's jobs when start-up stopped half-way; none touches a space after this.
    jobQueue_->Stop();
    // The camera objects' components (camera, controller, console) go first: they leave the spaces' listeners
    // while the spaces still exist, and give up the resources they hold before the resources go.
    if (auto* debugDraw = space_->GetComponent<Events::EventListener<Events::DebugDraw>>())
        debugDraw->Disconnect(cameraComponent_);
    camera_.DestroyComponents();
    uiCamera_.DestroyComponents();
    SpriteText::ReleaseSharedShader();
    console_ = nullptr;
    delete space_;
    space_ = nullptr;
    delete uiSpace_;
    uiSpace_ = nullptr;
    if (gArchetypeManager == archetypes_.get())
        gArchetypeManager = nullptr;
    archetypes_.reset();

    // Every resource goes while the Lua state and the OpenGL context still exist.
    resources_.UnloadAll();
    ParticleBuffers::Release();
    SpriteBatch::ReleaseBuffers();
    if (quadMesh_) {
        ReleaseQuadMeshes();
        CheckGLError("Mesh", 54);
        quadMesh_ = nullptr;
    }
    jobQueue_.reset();
    audio_.reset();
    bankEngine_.reset();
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

EditorLink* Engine::Editor()
{
    return dynamic_cast<EditorLink*>(editor_.get());
}

bool Engine::InitSDL()
{
    // The editor re-parents its windows through X11 (an explicit SDL_VIDEODRIVER still wins).
    if (options_->editor)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        LogMessage(std::string("SDL_Init error: ") + SDL_GetError() + "\n", StandardOutput);
        return false;
    }
    sdlStarted_ = true;
    // A grabbed pointer would make the editor's windows unusable.
    if (!options_->editor)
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
    window_ = SDL_CreateWindow(content_.windowTitle.c_str(), x, y, StartWidth, StartHeight,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!window_) {
        LogMessage(std::string("SDL_CreateWindow error: ") + SDL_GetError() + "\n", StandardOutput);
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
        LogMessage(std::string("SDL_GL_CreateContext error: ") + SDL_GetError() + "\n", StandardOutput);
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

    if (glewInit() != GLEW_OK) {
        LogMessage("Failed to initialize GLEW\n", StandardOutput);
        return false;
    }

    // Setting GL_TEXTURE_2D and GLEW's probing leave errors in a core context.
    LogMessage("===IGNORE THESE ERRORS, CLEARING OPENGL'S ERROR BUFFER===\n", StandardOutput);
    CheckGLError("Engine", 467);
    LogMessage("===STOP IGNORING ERRORS NOW===\n", StandardOutput);

    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glViewport(0, 0, WindowWidth(), windowHeight_);
    Platform::ReadGLInfo();
    return true;
}

void Engine::InitShaders()
{
    // Queued here, loaded with everything else the entry point queues before the first frame. Sprites and
    // skeletons ask the resource manager for "minimal" themselves and get this same shader.
    minimalShader_ = resources_.GetShader("minimal");
    SpriteText::SetSharedShader(resources_.GetShader("text"));
    quadMesh_ = GetQuadMesh(1, 1);
    cameraComponent_->InitTextRendering(resources_.GetShader("DebugText"));
    CheckGLError("Engine", 502);
}

void Engine::Run()
{
    if (!editor_) {
        const std::string level = options_->level.empty() ? levelName_ : options_->level;
        serializers_->LoadGame(level, SerializerNames::DefaultProject, space_);
        // The first level's textures decode on the loader's workers meanwhile; waiting for them here makes the
        // first frame the whole picture instead of a frame of placeholders drawn at the full cost of a frame.
        resources_.LoadEverything();
    }
    // Test switches: the frame after which the engine quits by itself, the frame it takes a screenshot of, and
    // quitting after the first frame drawn with everything loaded (start-up benchmarks).
    const long frameLimit = FrameNumberFromEnvironment("KESTRIN_QUIT_AFTER_FRAMES");
    const long screenshotFrame = FrameNumberFromEnvironment("KESTRIN_SCREENSHOT_AFTER_FRAMES");
    const bool quitWhenLoaded = SwitchFromEnvironment("KESTRIN_QUIT_WHEN_LOADED");
    deltaTime_ = 0.0;
    for (long frame = 1; !quit_; ++frame) {
        if (frame == screenshotFrame) {
            // The picture shows what has loaded, whatever the machine's speed.
            resources_.LoadEverything();
            TakeScreenshot();
        }
        RunFrame();
        if (frameLimit > 0 && frame >= frameLimit)
            quit_ = true;
        if (quitWhenLoaded && lastFrameFullyLoaded_) {
            LogMessage("Fully loaded frame: " + std::to_string(frame), Message);
            quit_ = true;
        }
    }
}

void Engine::RunFrame()
{
    if (skipToEnd_) {
        skipToEnd_ = false;
        if (GameObject* checkpoint = space_->FindChild(content_.finalCheckpoint)) {
            LogMessage("Player Teleported to Final Checkpoint", Message);
            SetPlayerPosition(checkpoint->GetComponent<Transform>()->GetTranslation());
        } else {
            LogMessage("Final Checkpoint was not found", Error);
        }
    }

    FrameProfile& profile = *currentProfile_;
    profile.BeginFrame(FrameProfile::Now());
    archetypes_->AwakeSpawned();
    input_.Update(deltaTime_);
    profile.RecordStep("Input", FrameProfile::Now());

    HandleEvents();
    profile.RecordStep("SDL", FrameProfile::Now());

    QueueAsyncUpdate(jobQueue_.get(), ScaledDelta());
    LogicUpdate();
    profile.RecordStep("Logic Update", FrameProfile::Now());

    Physics();
    profile.RecordStep("Physics", FrameProfile::Now());

    if (!editor_)
        AudioUpdate();
    profile.RecordStep("Audio Update", FrameProfile::Now());

    // Nothing is deleted or switched while a job may still touch the level.
    jobQueue_->WaitForCompletion();
    Destruction();
    profile.RecordStep("Destruction", FrameProfile::Now());

    SwitchLevels();
    profile.RecordStep("Switching", FrameProfile::Now());

    lastFrameFullyLoaded_ = !resources_.LoadsOutstanding();
    // The editor's windows have renderers of their own; they are drawn before the game's frame so that
    // nothing of theirs is current while the game draws.
    if (editor_)
        editor_->Draw();
    Render();
    DebugDraw(*previousProfile_);
    const Events::EditorDraw editorDraw{static_cast<float>(ScaledDelta()), static_cast<float>(timeScale_),
                                        cameraComponent_};
    Events::SendEvent(space_, editorDraw);
    profile.RecordStep("Draw", FrameProfile::Now());

    resources_.LoadQueued();
    profile.RecordStep("Loading Resources", FrameProfile::Now());

    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    screenshots_->CaptureIfRequested(width, height);
    SDL_GL_SwapWindow(window_);
    profile.RecordStep("Swap Buffers", FrameProfile::Now());

    deltaTime_ = profile.EndFrame(FrameProfile::Now());
    // A replay under a fixed frame time runs the same frames whatever the machine's speed; the profile keeps
    // the measured times.
    if (fixedFrameTime_ > 0.0)
        deltaTime_ = fixedFrameTime_;
    std::swap(currentProfile_, previousProfile_);
}

void Engine::HandleEvents()
{
    while (SDL_PollEvent(&event_)) {
        if (editor_ && editor_->HandleEvent(event_)) {
            // The editor was closed: the events still queued wait for a frame that will not come.
            quit_ = true;
            return;
        }
        switch (event_.type) {
        case SDL_QUIT:
            if (!editor_)
                quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event_.window.event) {
            case SDL_WINDOWEVENT_RESIZED:
            case SDL_WINDOWEVENT_SIZE_CHANGED: OnWindowResized(); break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_FOCUS_LOST:
                if (!editor_ && !IsMenuLevel(content_, space_->GetName()))
                    SetPaused(true);
                bankEngine_->SetVCAVolume(0.0f, content_.musicBus);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: bankEngine_->SetVCAVolume(1.0f, content_.musicBus); break;
            default: break;
            }
            break;
        case SDL_KEYDOWN:
            if (event_.key.repeat)
                break;
            input_.HandleEvent(event_, cameraComponent_, uiCameraComponent_);
            console_->OnKey(event_.key.keysym.sym, event_.key.keysym.mod);
            if (!editor_)
                Events::SendEvent(space_, Events::KeyDown{event_.key.keysym.sym, &input_});
            break;
        case SDL_KEYUP:
            input_.HandleEvent(event_, cameraComponent_, uiCameraComponent_);
            if (!editor_)
                Events::SendEvent(space_, Events::KeyUp{event_.key.keysym.sym, &input_});
            if (event_.key.keysym.scancode == SDL_SCANCODE_F1)
                TakeScreenshot();
            if (event_.key.keysym.scancode == SDL_SCANCODE_F2)
                showProfiler_ = showProfiler_ ? 0 : 1;
            break;
        case SDL_MOUSEMOTION:
            input_.HandleEvent(event_, cameraComponent_, uiCameraComponent_);
            if (!editor_)
                Events::SendEvent(space_, Events::MouseMove{event_.motion.xrel, event_.motion.yrel, &input_});
            break;
        case SDL_MOUSEBUTTONDOWN:
            input_.HandleEvent(event_, cameraComponent_, uiCameraComponent_);
            if (!editor_)
                Events::SendEvent(space_, Events::MouseDown{event_.button.button});
            break;
        case SDL_MOUSEBUTTONUP:
            input_.HandleEvent(event_, cameraComponent_, uiCameraComponent_);
            if (!editor_)
                Events::SendEvent(space_, Events::MouseUp{event_.button.button});
            break;
        case SDL_DROPFILE:
        case SDL_DROPTEXT:
            // The editor takes dropped files and frees their names itself; the game has no use for them.
            if (!editor_)
                SDL_free(event_.drop.file);
            break;
        default: break;
        }
    }
}

void Engine::QueueAsyncUpdate(ThreadPool::DynamicJobQueue* queue, double scaledDelta)
{
    const float delta = static_cast<float>(scaledDelta);
    queue->AddJob([this, delta] { AsyncUpdate(delta); });
}

void Engine::AsyncUpdate(float scaledDelta)
{
    if (space_->GetIsPaused())
        return;
    Events::SendEvent(space_, Events::AsyncUpdate{jobQueue_.get(), scaledDelta});
}

void Engine::LogicUpdate()
{
    const Events::LogicUpdate logic{ScaledDelta(), timeScale_, &input_, console_};
    const Events::EditorLogicUpdate editorLogic{deltaTime_, timeScale_, editor_.get()};
    try {
        if (!editor_) {
            if (!paused_) {
                Events::SendEvent(space_, logic);
                Events::SendEvent(&camera_, logic);
            }
            Events::SendEvent(uiSpace_, logic);
        } else {
            Events::SendEvent(space_, editorLogic);
            editor_->Update(deltaTime_);
        }
    } catch (const Lua::LuaException& error) {
        LogMessage(std::string("#########################\nLUA ERROR DURING LOGIC UPDATE\n") + error.what() +
                       "\n#########################\n",
                   StandardOutput);
        lastError_ = error.what();
        gameRunning_ = false;
    } catch (...) {
        LogMessage("#########################\nERROR DURING LOGIC UPDATE\n#########################\n", StandardOutput);
        lastError_ = "Unknown error during runtime";
        gameRunning_ = false;
    }
}

void Engine::Physics()
{
    if (editor_ || paused_)
        return;
    Events::SendEvent(space_, Events::CollisionUpdate{});
    Events::SendEvent(space_, Events::RigidBodyUpdate{static_cast<float>(ScaledDelta())});
}

void Engine::AudioUpdate()
{
    const Events::AudioUpdate audio{bankEngine_.get()};
    Events::SendEvent(space_, audio);
    Events::SendEvent(uiSpace_, audio);
    audio_->Update();
    bankEngine_->UpdateListener();
    // The level's sound components hear the step before and after the mixer's update.
    Events::SendEvent(space_, audio);
}

void Engine::Destruction()
{
    if (switchLevel_ || (!editor_ && !gameRunning_)) {
        space_->MarkChildrenForDestruction();
        uiSpace_->MarkChildrenForDestruction();
        ClearTarget(cameraController_);
    }
    space_->DestroyMarked();
    uiSpace_->DestroyMarked();
}

bool Engine::SwitchLevels()
{
    if (switchUILevel_) {
        ClearTarget(uiCameraController_);
        switchUILevel_ = false;
        serializers_->LoadLevel(SerializerNames::DefaultProject, uiLevelName_, uiSpace_);
    }
    if (!switchLevel_)
        return false;
    ClearTarget(cameraController_);
    switchLevel_ = false;
    for (const std::string& sound : content_.levelSwitchStops)
        bankEngine_->StopSoundEventImmediately(sound);
    serializers_->LoadLevel(SerializerNames::DefaultProject, levelName_, space_);
    return true;
}

void Engine::InitMainCamera()
{
    PlaceCamera(camera_);
    cameraComponent_ = camera_.AddComponent<CameraComponent>();
    cameraComponent_->SetPostFXShader("BloomPostProcess");
    cameraComponent_->Exposure = 1.5f;
    cameraComponent_->SetUseBloom(true);
    // A view 200 units high.
    cameraComponent_->viewportSize_ = glm::vec2(aspectRatio_ * 100.0f, 100.0f);
    cameraController_ = camera_.AddComponent<CameraController>();
    cameraController_->SetSearchSpace(space_);
    cameraController_->ConnectLogicUpdate(space_->AddComponent<Events::EventListener<Events::LogicUpdate>>());
}

void Engine::InitUICamera()
{
    PlaceCamera(uiCamera_);
    uiCameraComponent_ = uiCamera_.AddComponent<CameraComponent>();
    // One world unit per window pixel.
    uiCameraComponent_->viewportSize_ =
        glm::vec2(static_cast<float>(WindowWidth()) / 2.0f, static_cast<float>(windowHeight_) / 2.0f);
    uiCameraController_ = uiCamera_.AddComponent<CameraController>();
    uiCameraController_->SetSearchSpace(uiSpace_);
    uiCameraController_->ConnectLogicUpdate(uiSpace_->AddComponent<Events::EventListener<Events::LogicUpdate>>());
}

void Engine::Render()
{
    glClear(GL_COLOR_BUFFER_BIT);
    if (!cameraComponent_ || !uiCameraComponent_)
        return;
    cameraComponent_->BeginFrame();
    DrawScene(space_, cameraComponent_);
    cameraComponent_->PostProcess();
    uiCameraComponent_->BeginFrame();
    DrawScene(uiSpace_, uiCameraComponent_);
    uiCameraComponent_->PostProcess();
    DrawCursor();
}

void Engine::DrawCursor()
{
    // A thirtieth of the view's height, drawn over the level with its tip at the mouse: the picture is turned
    // by 120 degrees and moved back by half its size along that direction.
    const float size = 2.0f * cameraComponent_->viewportSize_.y / 30.0f;
    constexpr float angle = 2.0943951f;
    glm::vec3 position = input_.GetMousePosition();
    position.z = 99.0f;
    position.x -= std::cos(angle) * size * 0.5f;
    position.y -= std::sin(angle) * size * 0.5f;

    SpriteUniforms uniforms;
    uniforms.objectToWorld = glm::translate(glm::mat4(1.0f), position) *
                             glm::rotate(glm::mat4(1.0f), angle, glm::vec3(0.0f, 0.0f, 1.0f)) *
                             glm::scale(glm::mat4(1.0f), glm::vec3(size, size, 1.0f));
    uniforms.worldToScreen = cameraComponent_->GetWorldToScreen();
    uniforms.playerWorldPosition = camera_.GetComponent<Transform>()->GetTranslation();
    uniforms.tint = glm::vec4(1.5f, 1.5f, 1.5f, 1.0f);

    if (Texture* cursor = resources_.GetTexture(content_.cursorTexture))
        cursor->Bind();
    Graphics::Shader* shader = resources_.GetShader("minimal");
    if (!shader || !shader->IsLoaded())
        return;
    shader->Use();
    uniforms.Apply(*shader);
    GetQuadMesh(1, 1)->Draw();
}

void Engine::DrawScene(GameObject* space, CameraComponent* camera)
{
    glClear(GL_DEPTH_BUFFER_BIT);
    glLineWidth(2.0f);
    glPointSize(2.0f);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    const Events::Draw draw{camera, ScaledDelta(), 1.0};
    Events::SendEvent(space, draw);
}

void Engine::DebugDraw(const FrameProfile& previous)
{
    const float delta = static_cast<float>(ScaledDelta());
    const Events::DebugDraw debugDraw{delta,        static_cast<float>(timeScale_), delta, cameraComponent_, previous,
                                      showProfiler_};
    Events::SendEvent(space_, debugDraw);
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
    if (!cameraComponent_ || !uiCameraComponent_)
        return;
    cameraComponent_->viewportSize_.x = cameraComponent_->viewportSize_.y * aspectRatio_;
    cameraComponent_->SetScreenSize(static_cast<float>(windowHeight_) * aspectRatio_,
                                    static_cast<float>(windowHeight_));
    uiCameraComponent_->viewportSize_ = glm::vec2(static_cast<float>(width) / 2.0f, static_cast<float>(height) / 2.0f);
    uiCameraComponent_->SetScreenSize(static_cast<float>(width), static_cast<float>(height));
}

void Engine::SetPaused(bool paused)
{
    if (paused == paused_)
        return;
    paused_ = paused;
    space_->SetPaused(paused);
    bankEngine_->SetGlobalVariable(content_.pausedVariable, paused ? 1.0f : 0.0f);
    for (const std::string& music : content_.pauseMusic)
        bankEngine_->UpdateSoundEvent(music);
    ClearTarget(uiCameraController_);
    switchUILevel_ = true;
    // Paused, the picture is darker and nearly grey; unpaused, it is as it was before the pause. An interface
    // space that never had a level still bears its own name, and no level of that name exists to go back to:
    // it is emptied instead.
    if (paused) {
        uiLevelBeforePause_ = uiSpace_->GetName() == UISpaceName ? "" : uiSpace_->GetName();
        uiLevelName_ = content_.pauseLevel;
        if (cameraComponent_)
            pictureBeforePause_ = {cameraComponent_->Saturation, cameraComponent_->Exposure};
        SetPicture(0.4f, 0.6f);
    } else {
        uiLevelName_ = uiLevelBeforePause_;
        SetPicture(pictureBeforePause_.x, pictureBeforePause_.y);
    }
}

void Engine::SetPicture(float saturation, float exposure)
{
    if (!cameraComponent_)
        return;
    cameraComponent_->Saturation = saturation;
    cameraComponent_->Exposure = exposure;
}

void Engine::SetSaturation(float value)
{
    if (cameraComponent_)
        cameraComponent_->Saturation = value;
}

float Engine::GetSaturation() const
{
    return cameraComponent_ ? cameraComponent_->Saturation : 1.0f;
}

void Engine::ClearTarget(CameraController* controller)
{
    if (controller)
        controller->SetTarget(nullptr);
}

void Engine::LoadLevel(const std::string& level)
{
    Events::SendEvent(space_, Events::LevelLoad(level, 1.0f));
}

void Engine::RequestLevel(const std::string& level)
{
    switchLevel_ = true;
    levelName_ = level;
    ClearTarget(cameraController_);
}

void Engine::LoadUILevel(const std::string& level)
{
    switchUILevel_ = true;
    uiLevelName_ = level;
    ClearTarget(uiCameraController_);
}

void Engine::SkipToEndOfGame()
{
    skipToEnd_ = true;
    RequestLevel(content_.endLevel);
    LoadUILevel(content_.playLevel);
}

void Engine::SetPlayerPosition(const glm::vec3& position)
{
    GameObject* player = space_->FindChild(content_.playerObject);
    if (!player) {
        LogMessage("Player not found!", Warning);
        return;
    }
    Transform* transform = player->GetComponent<Transform>();
    const glm::vec3 moved(position.x, position.y, transform->GetTranslation().z);
    transform->SetTranslation(moved);
    std::ostringstream text;
    text << "Player moved to position: <" << moved.x << ", " << moved.y << ", " << moved.z << ">";
    LogMessage(text.str(), Message);
}

float Engine::GetLevelBottom() const
{
    float bottom = std::numeric_limits<float>::max();
    const std::function<void(const GameObject&)> visit = [&](const GameObject& parent) {
        for (GameObject* object : parent.GetChildren()) {
            visit(*object);
            BoxColliderComp* box = object->GetComponent<BoxColliderComp>();
            if (!box || object->GetName() == content_.playerObject)
                continue;
            box->UpdateBox();
            bottom = std::min(bottom, box->GetBoxCenter().y - std::fabs(box->GetBoxSize().y) * 0.5f);
        }
    };
    visit(*space_);
    return bottom == std::numeric_limits<float>::max() ? std::numeric_limits<float>::lowest() : bottom;
}

GameObject* Engine::CreateObject(const char* name)
{
    auto* object = new GameObject(name);
    space_->AddChild(object);
    return object;
}

void Engine::SendResetEvent(int value)
{
    Events::SendEvent(space_, Events::Reset{value});
}

void Engine::ExecuteLuaString(const std::string& text)
{
    luaEngine_->RunString(text.c_str());
}

void Engine::SeedRandom(unsigned seed)
{
    std::srand(seed);
    // LuaJIT's math.random has a generator of its own, which would give every run the same numbers.
    if (luaEngine_)
        luaEngine_->RunString(("math.randomseed(" + std::to_string(seed) + ")").c_str());
    LogMessage("Random seed: " + std::to_string(seed), Message);
}

void Engine::TakeScreenshot()
{
    screenshots_->Request();
}

void Engine::MailErrorReport(const std::string& text)
{
    ErrorReport::MailErrorReport(text);
}

void Engine::ReportEditorCrash(const std::string& kind, const std::string& function, const std::string& detail,
                               const std::string& site)
{
    quit_ = true;
    lastError_ = ErrorReport::EditorCrashText(kind, function, detail, site);
    ErrorReport::ReportEditorCrash(kind, function, detail, site);
}

void Engine::PushUserMessage(const std::string& text)
{
    LogMessage(text, UserMessage);
}

void Engine::PushMessage(const std::string& text)
{
    LogMessage(text, Message);
}

void Engine::PushWarning(const std::string& text)
{
    LogMessage(text, Warning);
}

void Engine::PushError(const std::string& text)
{
    LogMessage(text, Error);
}

} // namespace KestrinEngine
