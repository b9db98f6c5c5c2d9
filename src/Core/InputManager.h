// The keyboard and mouse state of the current frame: which keys and buttons are down, which went down in
// this frame, and where the mouse is in window pixels, in the main camera's world and in the interface
// camera's coordinates. The frame's event pump feeds it, or a recording played back; it can also record the
// session's input into a file or generate random input for soak tests.
#pragma once

#include "Core/CameraView.h"
#include "Core/InputRecord.h"

#include <SDL2/SDL_events.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <deque>
#include <fstream>
#include <span>
#include <string>
#include <vector>

struct lua_State;

namespace KestrinEngine::Input {

// One row of the key-name table: a key's name and its SDL key code.
struct KeyName {
    const char* name;
    int code;
};

class InputManager {
public:
    // Key codes map to 240 slots: the code itself below 128, else its low eight bits.
    static constexpr int SlotCount = KeyWordCount * 16;

    // `file` is the recording or playback file (it may be null when neither is asked for).
    // Playing back reads the whole file now (a file that is missing, unreadable or damaged is reported by the
    // first Update, once the console can log it); recording creates or empties it. With KESTRIN_INPUT_TRACE set to a
    // file name, every frame's state is also written there (a test switch, see TraceFrame).
    InputManager(bool record, bool playback, const char* file, bool random);
    // Writes the recording's pending records, the state current at shutdown included.
    ~InputManager();
    InputManager(const InputManager&) = delete;
    InputManager& operator=(const InputManager&) = delete;

    // The window's logical size in pixels, which the window-to-world conversion and random input use.
    // The engine sets it when the window is made and whenever its size changes.
    void SetWindowSize(int width, int height);
    // The cameras the mouse is converted with: the main camera's world and the interface camera's
    // coordinates. The engine names them once both exist, so that a position no motion event brought (random
    // input moves its own pointer) is converted from the first frame; every motion event names them again.
    void SetCameras(const CameraView* mainCamera, const CameraView* uiCamera);

    // Start of a frame, before the event pump, with the frame's unscaled delta time.
    void Update(double deltaTime);

    // The event pump's part: key presses (repeats skipped) and releases, mouse buttons and motion.
    // Other events are ignored. `mainCamera` and `uiCamera` convert mouse motion. A key or button released
    // in the frame it went down stays down (and pressed) for that frame and is released by the next Update,
    // so a tap between two frames is never lost, whatever the frame rate.
    void HandleEvent(const SDL_Event& event, const CameraView* mainCamera, const CameraView* uiCamera);
    void OnKeyPressed(int code);
    void OnKeyReleased(int code);
    void OnMouseButtonPressed(int sdlButton);
    void OnMouseButtonReleased(int sdlButton);
    void OnMouseMoved(float x, float y, const CameraView* mainCamera, const CameraView* uiCamera);

    bool KeyDown(int code) const;
    bool KeyTriggered(int code) const;
    bool IsLeftMouseDown() const;
    bool IsRightMouseDown() const;
    bool IsLeftMouseTriggered() const;
    bool IsRightMouseTriggered() const;
    // Buttons by number: 0 left, 1 right, 2 middle, 3 second extra, 4 first extra; false for others.
    bool IsButtonDown(int number) const;
    // Space, Escape or Return, or the left or right button, went down in this frame.
    bool IsSkipTriggered() const;

    // The mouse in the main camera's world, recomputed from the window position with the camera's
    // current position (except while playing back, when it is the recorded position).
    glm::vec3 GetMousePosition();
    glm::vec3 GetUIMousePosition() const;
    glm::vec2 GetMouseGlobalPosition() const;
    void SetUIMousePosition(const CameraView* uiCamera, float x, float y);

    // The key-name table: "Unknown" for codes outside it, 0 for names outside it (exact match).
    static std::string CodeToString(int code);
    static int StringToCode(const std::string& name);
    // The key-name table's rows in table order.
    static std::span<const KeyName> KeyTable();
    const std::vector<std::string>& KeyNames() const { return keyNames_; }
    // Whether scripts see the key in their table `Keys`; a few keys of the name table they do not.
    static bool InScriptKeys(int code);
    // What the engine's frame does by itself when the key goes up in the game (F1 a screenshot, F2 the frame
    // rate display); null for a key it leaves to the scripts.
    static const char* EngineUseOf(int code);

    // The slot of a key code, or -1 when the code has no slot (such keys are ignored).
    static int KeySlot(int code);

    // Window pixels to a camera's coordinates, for a window of `windowSize` pixels.
    static glm::vec3 WindowToWorld(glm::vec2 window, glm::ivec2 windowSize, const CameraView& camera);

    // Appends the queued records to the input file, oldest first; they stay queued when it cannot be opened.
    void WriteRecords();

    // Registers the Lua class `Input` in `KestrinEngine` and fills the global table `Keys` of key codes
    // (wrap_InputManager.cpp).
    static void BindLua(lua_State* L);

    bool IsRecording() const { return record_; }
    bool IsPlayingBack() const { return playback_; }
    bool IsRandom() const { return random_; }

private:
    void SetSlot(int slot, bool down);
    bool SlotDown(int slot) const;
    bool SlotPressed(int slot) const;
    // Releases that came in the frame their key or button went down, done at the start of the next frame.
    void ApplyHeldReleases();
    void PressButtonNumber(int number);
    void ReleaseButtonNumber(int number);
    void PlaybackStep(double deltaTime);
    void RecordStep(double deltaTime);
    void RandomStep();
    // One line of the trace: the 15 key words, the button word and the world mouse position of the frame
    // that just ended.
    void TraceFrame();

    std::vector<std::string> keyNames_;
    std::array<std::uint32_t, KeyWordCount> keys_{};
    std::uint32_t mouseButtons_ = 0;
    // Down bits of keys and buttons released in the frame they went down: a tap stays down for that one
    // frame, so that logic of the frame and a recording see it, and is released when the next frame begins.
    std::array<std::uint32_t, KeyWordCount> heldReleases_{};
    std::uint32_t heldButtonReleases_ = 0;
    glm::vec3 mouseWorld_{0.0f};
    glm::vec3 mouseUI_{0.0f};
    glm::vec2 mouseWindow_{0.0f};
    glm::vec2 mouseGlobal_{0.0f};
    glm::ivec2 windowSize_{0, 0};
    const CameraView* mainCamera_ = nullptr;
    const CameraView* uiCamera_ = nullptr;
    bool record_ = false;
    bool playback_ = false;
    bool random_ = false;

    InputRecord lastRecord_;
    std::deque<InputRecord> recordQueue_;
    std::deque<InputRecord> playbackQueue_;
    // The front of `playbackQueue_` has been applied and its duration is being used up.
    bool playbackApplied_ = false;
    double playbackLength_ = 0.0;
    std::string inputFile_;
    // What is wrong with the playback file, reported by the first Update.
    std::string startProblem_;
    std::ofstream trace_;
    bool framesBegun_ = false; // an Update has started the first frame
};

} // namespace KestrinEngine::Input
