// The editor driver's share of the frame and its message window.
#include "EditorUI/EditorEngine.h"

#include <utility>

namespace KestrinEngine {

EditorEngine::EditorEngine(Engine* engine, bool)
    : engine_(engine)
{
}

EditorEngine::~EditorEngine() = default;

bool EditorEngine::HandleEvent(const SDL_Event& event)
{
    // With nothing unsaved to ask about, closing the editor ends the run at once.
    return event.type == SDL_QUIT;
}

// The driver has no windows of its own yet: nothing to update or draw.
void EditorEngine::Update(double) {}

void EditorEngine::Draw() {}

void EditorEngine::PushLogMessage(int level, std::string text)
{
    messageLines_.push_back({MessageColour(level), std::move(text)});
}

SDL_Color EditorEngine::MessageColour(int level)
{
    switch (level) {
    case 2: return {255, 255, 0, 255};
    case 3: return {200, 0, 200, 255};
    case 4: return {0, 255, 0, 255};
    case 5: return {255, 0, 0, 255};
    default: return {255, 255, 255, 255};
    }
}

} // namespace KestrinEngine
