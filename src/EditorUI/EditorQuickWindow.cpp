// The quick bar's frame.
#include "EditorUI/EditorQuickWindow.h"

#include "EditorUI/EditorEngine.h"
#include "EditorUI/EditorException.h"

namespace KestrinEngine {

EditorQuickWindow::EditorQuickWindow(SDL_Window* window, SDL_Renderer* renderer, EditorEngine* editor)
    : EditorWindow(window, renderer, editor, "quick")
    , background_(editor->GetTexture("EditorButtonDown.png", renderer))
{
    RegisterList(widgets_);
}

void EditorQuickWindow::Update(const double& dt)
{
    if (rebuildPending_) {
        SetCurrentKit(pendingKit_);
        rebuildPending_ = false;
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const int unit = width / 24;
    if (background_ != nullptr) {
        const SDL_Rect grid{3 * unit, 0, width - 3 * unit, height};
        SDL_RenderCopy(renderer_, background_, nullptr, &grid);
    }
    UpdateAndDraw(widgets_, dt, "EditorQuickWindow Update", "UI was nullptr");
}

void EditorQuickWindow::SetCurrentKit(Kit* kit)
{
    if (kit == nullptr)
        throw EditorException("Null Access", "EditorQuickWindow SetCurrentKit", "aKit was nullptr");
    currentKit_ = kit;
}

void EditorQuickWindow::ShowAtNextFrame(Kit* kit)
{
    pendingKit_ = kit;
    rebuildPending_ = true;
}

void EditorQuickWindow::Refresh()
{
    for (EditorUI* widget : widgets_)
        if (widget != nullptr)
            widget->Resize(renderer_);
    if (currentKit_ != nullptr)
        SetCurrentKit(currentKit_);
}

} // namespace KestrinEngine
