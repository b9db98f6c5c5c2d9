// The back window's frame.
#include "EditorUI/EditorBackWindow.h"

#include "Platform/OS/NativeWindow.h"

namespace KestrinEngine {

EditorBackWindow::EditorBackWindow(SDL_Window* window, SDL_Renderer* renderer, EditorEngine* editor)
    : EditorWindow(window, renderer, editor, "back")
{
    for (WidgetList* list : {&normalList_, &fileList_, &editList_, &createList_, &transformList_, &logList_,
                             &playtestingList_})
        RegisterList(*list);
}

EditorBackWindow::~EditorBackWindow()
{
    for (SDL_Window* child : keptChildren_)
        Platform::UnparentWindow(child);
}

void EditorBackWindow::Update(const double& dt)
{
    UpdateAndDraw(GetCurrentList(), dt, "EditorBackWindow Update", "UI was nullptr");
}

WidgetList& EditorBackWindow::GetCurrentList()
{
    return const_cast<WidgetList&>(static_cast<const EditorBackWindow*>(this)->GetCurrentList());
}

const WidgetList& EditorBackWindow::GetCurrentList() const
{
    switch (menuState_) {
    case 1: return fileList_;
    case 2: return editList_;
    case 3: return createList_;
    case 4: return transformList_;
    case 5: return logList_;
    case 6: return playtestingList_;
    default: return normalList_;
    }
}

void EditorBackWindow::Refresh()
{
    for (const WidgetList* list : {&normalList_, &fileList_, &editList_, &createList_, &transformList_, &logList_,
                                   &playtestingList_})
        for (EditorUI* widget : *list)
            if (widget != nullptr)
                widget->Resize(renderer_);
}

} // namespace KestrinEngine
