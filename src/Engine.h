// The Engine: the one object that owns the running game or editor. Its constructor opens the window with
// its OpenGL context and builds every subsystem in a fixed order; Run is the frame loop; the destructor
// shuts everything down in the reverse dependencies' order. Scripts see it as the global `Kestrin`.
#pragma once

#include "Core/DynamicJobQueue.h"
#include "Core/FrameProfile.h"
#include "Core/InputManager.h"
#include "Core/ResourceManager.h"
#include "EditorUI/EditorEngine.h"
#include "EngineOptions.h"
#include "Graphics/GraphicsSettings.h"
#include "Graphics/Mesh.h"
#include "Graphics/Shader.h"
#include "Graphics/Texture.h"
#include "Scripting/LuaEngine.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_set>

namespace KestrinEngine {

class Engine {
public:
    explicit Engine(EngineOptions* options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // False when the window, its OpenGL context or GLEW could not be started: the reason has been printed
    // and the engine cannot run frames.
    bool StartedUp() const { return startedUp_; }
    // True when a script or component error stopped the game (the last error is kept).
    bool StoppedOnError() const { return !lastError_.empty(); }
    const std::string& LastError() const { return lastError_; }

    // The frame loop: loads the first level, then runs frames until the quit flag is set.
    void Run();
    // One frame of the loop, with the current delta time.
    void RunFrame();

    // Requests that change the course of the game; the frame loop acts on them at fixed steps.
    void QuitGame() { quit_ = true; }
    bool QuitRequested() const { return quit_; }
    bool Paused() const { return paused_; }
    void RequestLevel(const std::string& level);
    void LoadUILevel(const std::string& level);
    std::string GetLevelName() const { return levelName_; }
    std::string GetGameTitle() const { return gameTitle_; }

    void SetTimeScale(float value) { timeScale_ = value; }
    float GetTimeScale() const { return static_cast<float>(timeScale_); }
    double DeltaTime() const { return deltaTime_; }
    double ScaledDeltaTime() const { return deltaTime_ * timeScale_; }

    // True when the resource loader has no load waiting.
    bool ResourceLoadListClear() { return resources_.GetLoader().PendingJobs() == 0; }
    bool GetSettingValue(const std::string& name) const { return graphicsSettings_.GetSettingValue(name); }
    void SetSettingValue(const std::string& name, bool value) { graphicsSettings_.SetSettingValue(name, value); }

    int WindowHeight() const { return windowHeight_; }
    int WindowWidth() const { return static_cast<int>(static_cast<float>(windowHeight_) * aspectRatio_); }
    float AspectRatio() const { return aspectRatio_; }
    bool Fullscreen() const { return fullscreen_; }
    int ShowProfiler() const { return showProfiler_; }
    SDL_Window* Window() const { return window_; }
    const EngineOptions* Options() const { return options_; }
    ResourceManager& Resources() { return resources_; }
    Input::InputManager& Input() { return input_; }
    LuaEngine* Lua() const { return luaEngine_.get(); }
    // The editor driver; null when the program runs as the game.
    EditorEngine* GetEditor() const { return editor_.get(); }
    // False with the editor, and once an error stopped the game.
    bool GameRunning() const { return gameRunning_; }
    // Runs the text as Lua in the engine's state; errors go to the console.
    void ExecuteLuaString(const std::string& text);
    ThreadPool::DynamicJobQueue* JobQueue() const { return jobQueue_; }
    GraphicsSettings& Settings() { return graphicsSettings_; }
    Graphics::Shader* MinimalShader() const { return minimalShader_; }
    // The timings of the frame before the current one.
    const FrameProfile& PreviousFrameProfile() const { return *previousProfile_; }

private:
    bool InitSDL();
    bool CreateGameWindow();
    bool InitGraphics();
    void InitShaders();
    void HandleEvents();
    void OnWindowResized();

    Input::InputManager input_;
    GraphicsSettings graphicsSettings_;
    EngineOptions* options_ = nullptr;
    std::unordered_set<std::string> spaceNames_;
    std::string gameTitle_;
    ThreadPool::DynamicJobQueue* jobQueue_ = nullptr;
    SDL_Event event_{};
    bool quit_ = false;
    bool gameRunning_ = true;
    bool vsync_ = true;
    bool fullscreen_ = false;
    int showProfiler_ = 0;
    std::string lastError_;
    std::string levelName_;
    std::string uiLevelName_;
    bool switchLevel_ = false;
    bool switchUILevel_ = false;
    bool paused_ = false;
    double deltaTime_ = 1.0;
    double timeScale_ = 1.0;
    int windowHeight_ = 720;
    float aspectRatio_ = 16.0f / 9.0f;
    ResourceManager resources_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext glContext_ = nullptr;
    Texture errorTexture_;
    Texture loadingTexture_;
    Graphics::Shader* minimalShader_ = nullptr;
    Mesh* quadMesh_ = nullptr;
    std::unique_ptr<EditorEngine> editor_;
    std::unique_ptr<LuaEngine> luaEngine_;
    bool skipToEnd_ = false;

    bool sdlStarted_ = false;
    bool startedUp_ = false;
    FrameProfile profiles_[2];
    FrameProfile* currentProfile_ = &profiles_[0];
    FrameProfile* previousProfile_ = &profiles_[1];
};

} // namespace KestrinEngine
