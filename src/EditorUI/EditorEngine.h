// The editor driver: the part of the level editor ("-editor") that lives inside the engine's frame. It sees
// every window-system event before the engine, does its own work after the editor's logic step, and keeps
// the editor's message window. The engine builds it in editor mode and deletes it first at shutdown.
// This driver has no windows of its own yet: the game window is the editor's only window, closing it ends
// the run, and messages are kept as the message window's lines.
#pragma once

#include "Core/EditorSeam.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace KestrinEngine {

class Engine;

class EditorEngine : public EditorSeam {
public:
    struct MessageLine {
        SDL_Color colour;
        std::string text;
    };

    // `quickEditor` is always false: the editor is built in its normal mode.
    EditorEngine(Engine* engine, bool quickEditor);
    ~EditorEngine() override;
    EditorEngine(const EditorEngine&) = delete;
    EditorEngine& operator=(const EditorEngine&) = delete;

    // Sees an event before the engine; true when the run is to end (the editor was closed).
    bool HandleEvent(const SDL_Event& event) override;
    void Update(double deltaTime) override;
    void Draw() override;

    // Appends one line to the message window, coloured by level.
    void PushLogMessage(int level, std::string text) override;
    const std::vector<MessageLine>& MessageLines() const { return messageLines_; }
    // The message window's colour of a level: 2 yellow, 3 purple, 4 green, 5 red, any other white.
    static SDL_Color MessageColour(int level);

    Engine* GetEngine() const { return engine_; }

private:
    Engine* engine_;
    std::vector<MessageLine> messageLines_;
};

} // namespace KestrinEngine
