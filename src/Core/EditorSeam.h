// The one road from the runtime to the level editor. The editor (src/EditorUI) implements this interface;
// the entry point hands the engine a factory for it when "-editor" is given (EngineOptions), and the engine
// holds the one instance for the run. Nothing below the editor includes an editor header: they see only this.
// What the editor's own files use of the editor (EditorLink) the engine finds on the same object.
#pragma once

#include <SDL.h>

#include <string>

namespace KestrinEngine {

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
    // The engine's start-up is over: the project is loaded and the windows have the places start-up gives.
    virtual void StartedUp() { }
};

} // namespace KestrinEngine
