// The engine's message sink and in-game command line, a component of the "Camera" object. Every message
// (text and a level from 0 to 5) is kept for display, forwarded to the editor's message window when the editor
// runs, printed on standard output with the "WARNING: " and "ERROR: " prefixes and written to the log file.
// Over the picture the console shows the newest messages colour-coded by level; the backquote key opens it
// (pausing the game) with a command line that Return runs as Lua, Up and Down recalling earlier lines.
// While it exists the console receives every `LogMessage`; logging is safe from any thread.
#pragma once

#include "Core/Component.h"
#include "Core/ConsoleScreen.h"
#include "Core/Logger.h"
#include "Core/MemberRegistry.h"

#include <glm/vec4.hpp>

#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace KestrinEngine {

class EditorSeam;

struct ConsoleEntry {
    std::string text;
    int level = 0;
    float time = 0.0f; // the console's elapsed time when the message was logged
};

// One line as the console draws it.
struct ConsoleLine {
    std::string text;
    float x = 0.0f;
    float y = 0.0f;
    glm::vec4 colour{0.0f};
};

class Console : public Component {
public:
    // Runs one command line; errors it reports itself, exceptions that escape are reported by the console.
    using CommandRunner = std::function<void(const std::string& commandLine)>;
    // Told when opening or closing the console pauses or unpauses the game.
    using PauseHandler = std::function<void(bool paused)>;
    // The editor whose message window echoes the console; null while there is none (in the game, or before
    // the editor is built).
    using EditorLookup = std::function<EditorSeam*()>;

    static constexpr std::size_t KeptEntries = 100;
    static constexpr std::size_t DrawnEntries = 32;

    explicit Console(GameObject* owner);
    // Writes its log file into `logFolder` instead of the default one.
    Console(GameObject* owner, const std::filesystem::path& logFolder);
    ~Console() override;

    static void Register(ComponentRegistration<Console>& registration);

    void Log(const std::string& text, int level);
    // A key press (not a repeat) with SDL's key code and modifier bits.
    void OnKey(int keycode, unsigned short modifiers);
    // The level space's DebugDraw handler, connected as &Console::Draw<Events::DebugDraw>: one frame of the
    // console, from the event's scaled frame time. A template because the record belongs to the layer above.
    template <typename DrawEvent>
    void Draw(const DrawEvent* event)
    {
        DrawFrame(event->scaledDeltaTime);
    }
    // One frame: advances the console's clock by the scaled frame time, drops the oldest messages beyond the
    // hundred kept, hands messages logged on other threads to the editor and draws on the screen, when set.
    void DrawFrame(float scaledFrameTime);
    // The lines the console draws now, lowest first.
    std::vector<ConsoleLine> VisibleLines() const;

    // Wiring done by the engine at start-up.
    // Once the lookup is set, messages wait for the editor's window until the lookup gives an editor.
    void SetEditorLookup(EditorLookup lookup) { editorLookup_ = std::move(lookup); }
    void SetLevelSpace(GameObject* levelSpace) { levelSpace_ = levelSpace; }
    void SetCommandRunner(CommandRunner runner) { commandRunner_ = std::move(runner); }
    void SetPauseHandler(PauseHandler handler) { pauseHandler_ = std::move(handler); }
    void SetScreen(ConsoleScreen* screen) { screen_ = screen; }

    bool IsOpen() const { return open_; }
    const std::string& CommandLine() const { return commandLine_; }
    const std::vector<std::string>& History() const { return history_; }
    // A copy of the kept messages, newest first.
    std::deque<ConsoleEntry> Entries() const;
    float Elapsed() const;
    Logger& GetLogger() { return logger_; }
    // The colour of a level while the console is open.
    static glm::vec4 LevelColour(int level);

    // Registered members: saved, loaded and edited under these names.
    float TextSize = 16.0f;

private:
    void RunCommandLine();
    // Hands the messages waiting for the editor's window to it; main thread only.
    void ForwardToEditor();

    GameObject* levelSpace_ = nullptr;
    mutable std::mutex lock_; // guards entries_, elapsed_ and editorQueue_, and keeps each message's output whole
    std::deque<ConsoleEntry> entries_;
    EditorLookup editorLookup_;
    float elapsed_ = 0.0f;
    Logger logger_;
    bool open_ = false;
    std::string commandLine_;
    std::vector<std::string> history_;
    int historyIndex_ = 0;
    CommandRunner commandRunner_;
    PauseHandler pauseHandler_;
    ConsoleScreen* screen_ = nullptr;
    // The editor's window is the main thread's: messages of other threads wait here for the next frame.
    std::vector<std::pair<int, std::string>> editorQueue_;
    std::thread::id mainThread_;
};

} // namespace KestrinEngine
