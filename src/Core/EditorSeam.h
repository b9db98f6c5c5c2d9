// The one road from the runtime to the level editor. The editor (src/EditorUI) implements this interface;
// the entry point hands the engine a factory for it when "-editor" is given, and the engine holds the one
// instance for the run. Nothing below the editor includes an editor header: they see only this.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

namespace KestrinEngine {

class EditorLink;
class Engine;

class EditorSeam {
public:
    virtual ~EditorSeam() = default;

    // Sees every window-system event before the engine; true when the run is to end (the editor was closed).
    virtual bool HandleEvent(const SDL_Event& event) = 0;
    // The editor's own update, after the level space received EditorLogicUpdate.
    virtual void Update(double deltaTime) = 0;
    // Draws the editor's own windows; the game's frame is drawn after it.
    virtual void Draw() = 0;
    // One line for the message window, with its console level (0 user message ... 5 error).
    virtual void PushLogMessage(int level, std::string text) = 0;
    // What the editor's own files (project, kits, window placements) and the save report use of the editor.
    virtual EditorLink* SerializationLink() = 0;
    // The engine's start-up is over: the project is loaded and the windows have the places start-up gives.
    virtual void StartedUp() { }
};

// Builds the editor once the engine has everything the editor uses (called by the engine's constructor).
// Null when the editor could not be built: it has reported why, and the engine does not start.
using EditorFactory = std::function<std::unique_ptr<EditorSeam>(Engine& engine)>;

} // namespace KestrinEngine
