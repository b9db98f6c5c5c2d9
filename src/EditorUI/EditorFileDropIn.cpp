// File drop-ins.
#include "EditorUI/EditorFileDropIn.h"

#include "EditorUI/EditorEngine.h"

namespace KestrinEngine {

// A widget without drawing of its own that takes a file dropped on it, keeps the file's bare name
// in the editor and then calls its activate function.
EditorFileDropIn::EditorFileDropIn(SDL_Renderer* renderer, EditorEngine* editor)
    : EditorUI(editor, renderer, FileDropInKind, editor->GetSerializationManager())
{
}

void EditorFileDropIn::DropFile(SDL_Window* window, const std::string& path)
{
    if (hidden_ || !IsMouseOver(window))
        return;
    // Either separator counts: "art\hero.png" and "art/hero.png" both give "hero.png".
    const std::size_t slash = path.find_last_of("/\\");
    editor_->droppedFileName_ = slash == std::string::npos ? path : path.substr(slash + 1);
    if (activateFunction_)
        activateFunction_(editor_);
}

void EditorFileDropIn::Draw(SDL_Window*, SDL_Renderer*)
{
}

void EditorFileDropIn::Update(SDL_Window*, const double&)
{
}

void EditorFileDropIn::Resize(SDL_Renderer*)
{
}

} // namespace KestrinEngine
