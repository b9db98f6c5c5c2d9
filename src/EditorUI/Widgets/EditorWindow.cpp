// The editor windows' base: widget ownership and the frame's walk of a list.
#include "EditorUI/Widgets/EditorWindow.h"

#include "EditorUI/Widgets/EditorContext.h"
#include "EditorUI/Widgets/EditorException.h"

#include <algorithm>
#include <unordered_set>

namespace KestrinEngine {

EditorWindow::EditorWindow(SDL_Window* window, SDL_Renderer* renderer, EditorContext& context, std::string name)
    : window_(window)
    , renderer_(renderer)
    , windowId_(SDL_GetWindowID(window))
    , context_(context)
    , serializationManager_(context.serialization)
    , dumpName_(std::move(name))
{
}

EditorWindow::~EditorWindow()
{
    // Widgets destroy their text textures, which belong to the renderer.
    for (WidgetList* list : lists_)
        list->clear();
    owned_.clear();
    if (renderer_ != nullptr)
        SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr)
        SDL_DestroyWindow(window_);
}

void EditorWindow::RegisterList(WidgetList& list)
{
    lists_.push_back(&list);
}

void EditorWindow::CollectUnlisted()
{
    std::unordered_set<const EditorUI*> listed;
    for (const WidgetList* list : lists_)
        listed.insert(list->begin(), list->end());
    const auto unlisted = std::stable_partition(owned_.begin(), owned_.end(),
                                                [&](const auto& widget) { return listed.contains(widget.get()); });
    owned_.erase(unlisted, owned_.end());
}

void EditorWindow::UpdateAndDraw(const WidgetList& list, const double& dt, const char* function, const char* detail)
{
    // A widget's activation may rebuild the list being walked; the walk goes over the list as it was, and
    // the widgets it holds live until the end of the frame.
    const WidgetList walked = list;
    for (EditorUI* widget : walked) {
        if (widget == nullptr)
            throw EditorException("Null Access", function, detail);
        widget->Update(window_, dt);
        widget->Draw(window_, renderer_);
    }
}

} // namespace KestrinEngine
