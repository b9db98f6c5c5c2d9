// The Engine: the one object that owns the running game or editor. Its constructor opens the window with
// its OpenGL context and builds every subsystem in a fixed order; Run is the frame loop; the destructor
// shuts everything down, every resource while the Lua state and the OpenGL context still exist. Requests
// from scripts, components and the editor (pause, quit, level switches, ...) set flags and names that the
// frame loop acts on at fixed steps. Scripts see the engine as the global `Kestrin`.
#pragma once

#include "AudioEngine/AudioEngine.h"
#include "AudioEngine/BankEngine.h"
#include "Components/GameHost.h"
#include "Core/ArchetypeManager.h"
#include "Core/CheatCreator.h"
#include "Core/DynamicJobQueue.h"
#include "Core/EditorSeam.h"
#include "Core/FrameProfile.h"
#include "Core/GameObject.h"
#include "Core/InputManager.h"
#include "Core/ResourceManager.h"
#include "Core/ScreenshotWriter.h"
#include "EngineOptions.h"
#include "GameContent.h"
#include "Graphics/GraphicsSettings.h"
#include "Graphics/Mesh.h"
#include "Graphics/Shader.h"
#include "Graphics/Texture.h"
#include "Scripting/LuaEngine.h"
#include "Serialization/SerializationHost.h"
#include "Serialization/SerializationManager.h"

#include <SDL.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <unordered_set>

namespace KestrinEngine {

class CameraComponent;
class CameraController;
class Console;

class Engine : public SerializationHost, public GameHost {
public:
    explicit Engine(EngineOptions* options);
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Registers the Lua class Engine in the table KestrinEngine (wrap_Engine.cpp).
    static void BindLua(lua_State* L);

    // False when the window, its OpenGL context or GLEW could not be started: the reason has been printed
    // and the engine cannot run frames.
    bool StartedUp() const { return startedUp_; }
    // True when an error escaping the logic step stopped the game, or an editor error ended the editor;
    // LastError tells which.
    bool StoppedOnError() const { return !lastError_.empty(); }
    const std::string& LastError() const { return lastError_; }

    // The frame loop: loads the game (without the editor), then runs frames until the quit flag is set.
    void Run();
    // One frame of the loop, with the current delta time.
    void RunFrame();

    // Requests that change the course of the game.
    void SetPaused(bool paused) override;
    void TogglePaused() { SetPaused(!paused_); }
    bool Paused() const { return paused_; }
    void QuitGame() override { quit_ = true; }
    bool QuitRequested() const { return quit_; }
    // Asks the level loader of the level space for the level, with a fade of one second.
    void LoadLevel(const std::string& level);
    // Switches to the level at the next destruction and switching steps.
    void RequestLevel(const std::string& level) override;
    void LoadUILevel(const std::string& level) override;
    std::string GetLevelName() const { return levelName_; }
    const std::string& PendingUILevel() const { return uiLevelName_; }
    bool LevelSwitchPending() const { return switchLevel_; }
    bool UILevelSwitchPending() const { return switchUILevel_; }
    void SkipToEndOfGame();
    // Moves the level's player object (the game content's) to the position's x and y, keeping its z.
    void SetPlayerPosition(const glm::vec3& position);
    // The lowest edge of the level's collision boxes, the player's own left out: below it there is nothing to
    // stand on and nothing to catch a fall. The lowest float when the level has no box.
    float GetLevelBottom() const;
    // A new object, the last child of the level space; it receives no Awake.
    GameObject* CreateObject(const char* name) override;
    void SendResetEvent(int value);
    // Runs the text as Lua in the engine's state; errors go to the console.
    void ExecuteLuaString(const std::string& text);
    // Seeds the C library's generator (random input, particles) and the scripts' math.random with `seed`,
    // and reports it, so that a run can be repeated with KESTRIN_RANDOM_SEED.
    void SeedRandom(unsigned seed);
    // Screenshot of the next drawn frame, written into the Idrazel folder of the user's Pictures folder.
    void TakeScreenshot();
    // Writes "error.txt" with the engine's subject line and the text, and mails it.
    void MailErrorReport(const std::string& text);
    // An editor error (its kind, function and detail) escaped the editor's work at the catch site `site`:
    // report it, end the run after this frame (StoppedOnError then holds), show the error box.
    void ReportEditorCrash(const std::string& kind, const std::string& function, const std::string& detail,
                           const std::string& site);

    void PushUserMessage(const std::string& text);
    void PushMessage(const std::string& text);
    void PushWarning(const std::string& text);
    void PushError(const std::string& text);

    // Sound: the bank engine's answers and settings for the named sound event and the volume buses.
    bool GetIsPlaying(const std::string& event) { return bankEngine_->GetIsPlaying(event); }
    bool GetIsStopping(const std::string& event) { return bankEngine_->GetIsStopping(event); }
    float GetSoundEventPosition(const std::string& event, int holder, int instance)
    {
        return bankEngine_->GetSoundEventPosition(event, holder, instance);
    }
    void SetSoundEventPosition(float milliseconds, const std::string& event, int holder, int instance)
    {
        bankEngine_->SetSoundEventPosition(milliseconds, event, holder, instance);
    }
    void SetVolume(float value) { bankEngine_->SetMasterVolume(value); }
    float GetVolume() { return bankEngine_->GetVCAVolume(content_.musicBus); }
    void SetMusicVolume(float value) { bankEngine_->SetVCAVolume(value, content_.musicBus); }
    float GetAmbientVolume() { return bankEngine_->GetVCAVolume(content_.ambienceBus); }
    void SetAmbientVolume(float value) { bankEngine_->SetVCAVolume(value, content_.ambienceBus); }
    float GetSFXVolume() { return bankEngine_->GetVCAVolume(content_.effectsBus); }
    void SetSFXVolume(float value) { bankEngine_->SetVCAVolume(value, content_.effectsBus); }
    // Positional sounds are heard from this object.
    void SetPlayerBankEngine(GameObject* object) { bankEngine_->SetListener(object); }

    // The main camera's colour saturation (1 unchanged).
    void SetSaturation(float value);
    float GetSaturation() const;

    void SetTimeScale(float value) { timeScale_ = value; }
    float GetTimeScale() const { return static_cast<float>(timeScale_); }
    double DeltaTime() const { return deltaTime_; }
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
    std::string GetGameTitle() const { return gameTitle_; }
    const std::unordered_set<std::string>& SpaceNames() const { return spaceNames_; }

    GameObject* GetSpace() const override { return space_; }
    GameObject* GetUISpace() const override { return uiSpace_; }
    GameObject* GetCamera() override { return &camera_; }
    GameObject* GetUICamera() { return &uiCamera_; }
    CameraComponent* GetCameraComponent() const { return cameraComponent_; }
    CameraComponent* GetUICameraComponent() const { return uiCameraComponent_; }
    Console* GetConsole() const { return console_; }
    ArchetypeManager* GetArchetypes() const { return archetypes_.get(); }
    // The editor's list of cheats.
    CheatCreator* GetCheatCreator() const { return cheatCreator_.get(); }
    SerializationManager* Serializers() const { return serializers_.get(); }
    ResourceManager& Resources() override { return resources_; }
    Input::InputManager& Input() { return input_; }
    LuaEngine* Lua() const { return luaEngine_.get(); }
    AudioEngine* GetAudio() const { return audio_.get(); }
    BankEngine* GetBankEngine() const { return bankEngine_.get(); }
    // The editor driver; null when the program runs as the game.
    EditorSeam* GetEditor() const { return editor_.get(); }
    // False with the editor, and once an error stopped the game.
    bool GameRunning() const { return gameRunning_; }
    ThreadPool::DynamicJobQueue* JobQueue() const { return jobQueue_.get(); }
    GraphicsSettings& Settings() override { return graphicsSettings_; }
    Graphics::Shader* MinimalShader() const { return minimalShader_; }
    // The timings of the frame before the current one.
    const FrameProfile& PreviousFrameProfile() const { return *previousProfile_; }
    // True when the last frame was drawn with every resource requested before its draw loaded.
    bool LastFrameFullyLoaded() const { return lastFrameFullyLoaded_; }

    // What the serializers read and write of the engine.
    std::string& SerializedGameTitle() override { return gameTitle_; }
    std::string& SerializedLevelName() override { return levelName_; }
    std::string CommandLineLevel() const override { return options_->level; }
    GameObject* LevelSpace() override { return space_; }
    ArchetypeTable& Archetypes() override { return archetypes_->Table(); }
    BankEngine* SoundBanks() override { return bankEngine_.get(); }
    // The editor's link for its own files (project, kits, window placements) and the save report: the editor
    // implements it beside the seam; null without an editor.
    EditorLink* Editor() override;

private:
    bool InitSDL();
    bool CreateGameWindow();
    bool InitGraphics();
    void InitShaders();

    void HandleEvents();
    void QueueAsyncUpdate(ThreadPool::DynamicJobQueue* queue, double scaledDelta);
    void AsyncUpdate(float scaledDelta);
    void LogicUpdate();
    void Physics();
    void AudioUpdate();
    void Destruction();
    bool SwitchLevels();
    // The main camera and its controller following the level space; the interface camera and its controller
    // following the interface space.
    void InitMainCamera();
    void InitUICamera();
    void Render();
    void DrawScene(GameObject* space, CameraComponent* camera);
    // The mouse cursor over the level, with the main camera's projection.
    void DrawCursor();
    // The main camera's saturation and exposure.
    void SetPicture(float saturation, float exposure);
    static void ClearTarget(CameraController* controller);
    void DebugDraw(const FrameProfile& previous);
    void OnWindowResized();
    double ScaledDelta() const { return deltaTime_ * timeScale_; }

    // The game's names, installed before the engine was built.
    const GameContent& content_ = InstalledGameContent();
    Input::InputManager input_;
    GameObject* space_ = nullptr;
    GameObject* uiSpace_ = nullptr;
    GraphicsSettings graphicsSettings_;
    EngineOptions* options_ = nullptr;
    std::unique_ptr<CheatCreator> cheatCreator_;
    std::unique_ptr<SerializationManager> serializers_;
    std::unordered_set<std::string> spaceNames_;
    std::string gameTitle_;
    std::unique_ptr<ThreadPool::DynamicJobQueue> jobQueue_;
    SDL_Event event_{};
    bool quit_ = false;
    bool gameRunning_ = true;
    bool vsync_ = true;
    bool fullscreen_ = false;
    int showProfiler_ = 0;
    std::unique_ptr<ArchetypeManager> archetypes_;
    std::string lastError_;
    std::string levelName_;
    std::string uiLevelName_;
    bool switchLevel_ = false;
    bool switchUILevel_ = false;
    bool paused_ = false;
    double deltaTime_ = 1.0;
    // Test switch KESTRIN_FIXED_FRAME_TIME: the delta of every frame after the first instead of the measured
    // time; 0 when off.
    double fixedFrameTime_ = 0.0;
    double timeScale_ = 1.0;
    int windowHeight_ = 720;
    float aspectRatio_ = 16.0f / 9.0f;
    GameObject camera_{"Camera"};
    GameObject uiCamera_{"UI Camera"};
    CameraComponent* cameraComponent_ = nullptr;
    CameraComponent* uiCameraComponent_ = nullptr;
    CameraController* cameraController_ = nullptr;
    CameraController* uiCameraController_ = nullptr;
    Console* console_ = nullptr;
    ResourceManager resources_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext glContext_ = nullptr;
    Texture errorTexture_;
    Texture loadingTexture_;
    Graphics::Shader* minimalShader_ = nullptr;
    Mesh* quadMesh_ = nullptr;
    std::unique_ptr<AudioEngine> audio_;
    std::unique_ptr<BankEngine> bankEngine_;
    std::unique_ptr<EditorSeam> editor_;
    std::unique_ptr<ScreenshotWriter> screenshots_;
    std::unique_ptr<LuaEngine> luaEngine_;
    bool skipToEnd_ = false;
    bool lastFrameFullyLoaded_ = false;

    bool sdlStarted_ = false;
    bool startedUp_ = false;
    // The interface level shown when the game was paused, shown again when it is unpaused (empty: none).
    std::string uiLevelBeforePause_ = content_.playLevel;
    // The main camera's saturation and exposure when the game was paused, given back when it is unpaused.
    glm::vec2 pictureBeforePause_{1.2f, 1.5f};
    FrameProfile profiles_[2];
    FrameProfile* currentProfile_ = &profiles_[0];
    FrameProfile* previousProfile_ = &profiles_[1];
};

} // namespace KestrinEngine
