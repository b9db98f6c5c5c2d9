// Describing the editor's interface for tests.
#include "EditorUI/EditorInterfaceDump.h"

#include "Core/GameObject.h"
#include "Core/Transform.h"
#include "EditorUI/DriverContext.h"
#include "EditorUI/Editing/EditorUndoRedoStack.h"
#include "EditorUI/EditorEngine.h"
#include "EditorUI/Widgets/EditorWindow.h"
#include "Engine.h"
#include "Graphics/CameraComponent.h"
#include "Platform/OS/NativeWindow.h"

#include <initializer_list>

namespace KestrinEngine {

namespace {

// Builds one JSON object from the editor's live state, read through const references.
// DescribeInterface drives it: DescribeWindow makes an entry for an editor window, DescribeWidget
// describes what its shown lists hold, and the finished array replaces the entry's empty widget
// list. The game window goes through DescribeWindow too, and DescribeEditing then adds the
// transform, camera and undo keys to the same object. Keys stay present when their source is
// absent, so a reader can tell "nothing selected" from a changed format.
Platform::JsonValue Rectangle(int x, int y, int w, int h)
{
    return Platform::JsonValue::Array{x, y, w, h};
}

// A null window gets an empty title. The widget list starts as an empty array because the game
// window's entry is never filled afterwards, yet has to carry the same keys as an editor window's
// entry.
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

// Writes the fields common to all widgets first, then passes the same entry to the widget's own
// Describe, which can add what is particular to its type.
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
    // The casts cut a fractional part toward zero, so a coordinate of 10.7 is written as 10.
    entry["rect"] = Rectangle(static_cast<int>(widget.Position().x), static_cast<int>(widget.Position().y),
                              static_cast<int>(widget.Size().x), static_cast<int>(widget.Size().y));
    entry["hidden"] = widget.hidden_;
    entry["pressed"] = widget.IsPressed();
    widget.Describe(entry);
    return entry;
}

// Each float is widened to double before it is stored, so a value such as 0.1f is dumped with its
// float rounding, about 0.10000000149. Compare such numbers with a tolerance.
Platform::JsonValue Numbers(std::initializer_list<float> values)
{
    Platform::JsonValue::Array numbers;
    for (float value : values)
        numbers.push_back(static_cast<double>(value));
    return numbers;
}

// What the game-view tools worked on: the selection's transform, the main camera's place and view size, and
// the undo stack's records and how many of them are applied.
void DescribeEditing(const DriverContext& context, Platform::JsonValue& dump)
{
    // Null both when nothing is selected and when the selected object has no Transform. The two
    // cases give the same empty value here; "selectedObject" in the dump tells them apart.
    const Transform* selected = context.selection.Get() ? context.selection.Get()->GetComponent<Transform>() : nullptr;
    if (selected) {
        Platform::JsonValue transform(Platform::JsonValue::Object{});
        const glm::vec3 t = selected->translation_;
        transform["translation"] = Numbers({t.x, t.y, t.z});
        transform["scale"] = Numbers({selected->scale_.x, selected->scale_.y});
        transform["rotation"] = static_cast<double>(selected->rotation_);
        dump["selectedTransform"] = std::move(transform);
    } else {
        dump["selectedTransform"] = Platform::JsonValue();
    }
    // From here on the engine must already have its main camera, with a Transform, and its camera
    // component: they are used directly, unlike the selection and the undo stack.
    Engine* engine = context.engine;
    Platform::JsonValue camera(Platform::JsonValue::Object{});
    const glm::vec3 at = engine->GetCamera()->GetComponent<Transform>()->translation_;
    // The size is written just as the component stores it; no halving or scaling happens here.
    const glm::vec2 half = engine->GetCameraComponent()->viewportSize_;
    camera["translation"] = Numbers({at.x, at.y, at.z});
    camera["viewHalfExtents"] = Numbers({half.x, half.y});
    dump["camera"] = std::move(camera);
    Platform::JsonValue undo(Platform::JsonValue::Object{});
    // Without an undo stack both numbers are 0, so the keys exist in every dump.
    undo["records"] = context.undoRedo ? static_cast<int>(context.undoRedo->Size()) : 0;
    undo["applied"] = context.undoRedo ? context.undoRedo->Top() : 0;
    dump["undo"] = std::move(undo);
}

} // namespace

// Editor windows keep the order that Windows() gives them, and the game window comes after them.
Platform::JsonValue DescribeInterface(const EditorEngine& editor, const std::string& label)
{
    const DriverContext& context = editor.Context();
    Platform::JsonValue dump(Platform::JsonValue::Object{});
    dump["label"] = label;
    dump["frame"] = static_cast<int>(editor.Frame());
    dump["reparented"] = editor.WindowsReparented();
    Platform::JsonValue::Array windows;
    for (const EditorWindow* window : editor.Windows()) {
        Platform::JsonValue entry = DescribeWindow(window->GetWindow(), window->DumpName());
        Platform::JsonValue::Array widgets;
        // Null entries are left out, so the array can be shorter than the lists, and an index in
        // it need not be the index in a list.
        for (const WidgetList* list : window->ShownLists())
            for (const EditorUI* widget : *list)
                if (widget != nullptr)
                    widgets.push_back(DescribeWidget(*widget));
        entry["widgets"] = std::move(widgets);
        windows.push_back(std::move(entry));
    }
    windows.push_back(DescribeWindow(context.engine->Window(), "game"));
    dump["windows"] = std::move(windows);
    // With no selection this is an empty JSON value and not a string, so it cannot be mistaken for
    // a selected object whose name is empty.
    dump["selectedObject"] =
        context.selection.Get() ? Platform::JsonValue(context.selection.Get()->GetName()) : Platform::JsonValue();
    DescribeEditing(context, dump);
    Platform::JsonValue activated(Platform::JsonValue::Object{});
    activated["name"] = context.activation.GetName();
    activated["group"] = context.activation.GetGroup();
    activated["text"] = context.activation.GetText();
    activated["tag"] = context.activation.GetTag();
    activated["id"] = context.activation.GetId();
    dump["activated"] = std::move(activated);
    return dump;
}

} // namespace KestrinEngine
