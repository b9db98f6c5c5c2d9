// File drop-ins.
#include "EditorUI/Widgets/EditorFileDropIn.h"

#include "EditorUI/Widgets/EditorFocus.h"
#include "EditorUI/Widgets/EditorResourceManager.h"
#include "EditorUI/Widgets/EditorSelection.h"
#include "EditorUI/Widgets/WidgetInput.h"

namespace KestrinEngine {

// Accepts a file dropped on a visible area, publishes its bare name through the activation and
// then calls the area's function; it draws nothing.
EditorFileDropIn::EditorFileDropIn(SDL_Renderer* renderer, WidgetServices& services)
    : EditorUI(services, renderer, FileDropInKind)
{
}

void EditorFileDropIn::DropFile(SDL_Window* window, const std::string& path)
{
    if (hidden_ || !IsMouseOver(window))
        return;
    // Either kind of slash separates folders: "art\hero.png" gives "hero.png", and a path without
    // one is used whole.
    const std::size_t slash = path.find_last_of("/\\");
    // Set before the call, so that the function finds the new name.
    services_.activation.SetDroppedFileName(slash == std::string::npos ? path : path.substr(slash + 1));
    if (activateFunction_)
        services_.activation.Call(activateFunction_);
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
