// Describing the editor's interface for tests.
#include "EditorUI/EditorInterfaceDump.h"

#include "Core/GameObject.h"
#include "EditorUI/EditorEngine.h"
#include "EditorUI/EditorWindow.h"
#include "Engine.h"
#include "Platform/OS/NativeWindow.h"

namespace KestrinEngine {

namespace {

Platform::JsonValue Rectangle(int x, int y, int w, int h)
{
    return Platform::JsonValue::Array{x, y, w, h};
}

Platform::JsonValue DescribeWindow(SDL_Window* window, const std::string& name)
{
    Platform::JsonValue entry(Platform::JsonValue::Object{});
    entry["name"] = name;
    entry["title"] = window ? SDL_GetWindowTitle(window) : "";
    const SDL_Rect screen = Platform::ScreenRectangle(window);
    entry["rect"] = Rectangle(screen.x, screen.y, screen.w, screen.h);
    const SDL_Point inParent = Platform::PositionInParent(window);
    entry["inParent"] = Platform::JsonValue::Array{inParent.x, inParent.y};
    entry["parented"] = Platform::HasParentWindow(window);
    entry["widgets"] = Platform::JsonValue::Array{};
    return entry;
}

Platform::JsonValue DescribeWidget(const EditorUI& widget)
{
    Platform::JsonValue entry(Platform::JsonValue::Object{});
    entry["type"] = widget.TypeName();
    entry["kind"] = widget.Type();
    entry["name"] = widget.GetName();
    entry["group"] = widget.group_;
    entry["tag"] = widget.GetTag();
    entry["row"] = widget.row_;
    entry["id"] = widget.id_;
    entry["rect"] = Rectangle(static_cast<int>(widget.Position().x), static_cast<int>(widget.Position().y),
                              static_cast<int>(widget.Size().x), static_cast<int>(widget.Size().y));
    entry["hidden"] = widget.hidden_;
    entry["pressed"] = widget.IsPressed();
    widget.Describe(entry);
    return entry;
}

} // namespace

Platform::JsonValue DescribeInterface(const EditorEngine& editor, const std::string& label)
{
    Platform::JsonValue dump(Platform::JsonValue::Object{});
    dump["label"] = label;
    dump["frame"] = static_cast<int>(editor.Frame());
    dump["reparented"] = editor.WindowsReparented();
    Platform::JsonValue::Array windows;
    for (const EditorWindow* window : editor.Windows()) {
        Platform::JsonValue entry = DescribeWindow(window->GetWindow(), window->DumpName());
        Platform::JsonValue::Array widgets;
        for (const WidgetList* list : window->ShownLists())
            for (const EditorUI* widget : *list)
                if (widget != nullptr)
                    widgets.push_back(DescribeWidget(*widget));
        entry["widgets"] = std::move(widgets);
        windows.push_back(std::move(entry));
    }
    windows.push_back(DescribeWindow(editor.GetEngine()->Window(), "game"));
    dump["windows"] = std::move(windows);
    dump["selectedObject"] = editor.selectedObject_ ? Platform::JsonValue(editor.selectedObject_->GetName())
                                                    : Platform::JsonValue();
    Platform::JsonValue activated(Platform::JsonValue::Object{});
    activated["name"] = editor.activatedName_;
    activated["group"] = editor.activatedGroup_;
    activated["text"] = editor.activatedText_;
    activated["tag"] = editor.activatedTag_;
    activated["id"] = editor.activatedId_;
    dump["activated"] = std::move(activated);
    return dump;
}

} // namespace KestrinEngine
