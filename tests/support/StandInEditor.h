// An editor for runtime tests that must run the engine in editor mode without the editor itself: it ends
// the run on the close request, as the editor does with nothing unsaved, and keeps the lines it was sent.
#pragma once

#include "Core/EditorSeam.h"
#include "EngineOptions.h"

#include <string>
#include <vector>

namespace KestrinTest {

class StandInEditor : public KestrinEngine::EditorSeam {
public:
    bool HandleEvent(const SDL_Event& event) override { return event.type == SDL_QUIT; }
    void Update(double) override { ++updates; }
    void Draw() override { ++draws; }
    void PushLogMessage(int, std::string text) override { lines.push_back(std::move(text)); }

    int updates = 0;
    int draws = 0;
    std::vector<std::string> lines;
};

// Editor mode with a stand-in editor; `made` (when given) receives the instance the engine builds.
inline void UseStandInEditor(KestrinEngine::EngineOptions& options, StandInEditor** made = nullptr)
{
    options.editor = true;
    options.editorFactory = [made](KestrinEngine::Engine&) {
        auto editor = std::make_unique<StandInEditor>();
        if (made)
            *made = editor.get();
        return editor;
    };
}

} // namespace KestrinTest
