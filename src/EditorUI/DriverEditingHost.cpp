// The running editor as the editing tools' host.
#include "EditorUI/DriverEditingHost.h"

#include "Core/GameObject.h"
#include "EditorUI/DriverContext.h"
#include "EditorUI/Editing/EditorUndoRedoStack.h"
#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "EditorUI/Widgets/EditorException.h"
#include "EditorUI/Widgets/EditorTextInput.h"
#include "Engine.h"
#include "Platform/OS/NativeWindow.h"
#include "Serialization/SerializationManager.h"

namespace KestrinEngine {

// Answers the editing tools by forwarding each call to the engine, selection, windows and undo
// stack reached through the context. Only a reference to the context is kept, so the context must
// outlive this host, and its pointers are read anew on each call. The engine, undo stack and
// properties window are dereferenced without a null check, so they must exist before the calls
// that use them. The only state held here is the last seen selection and its lifetime stamp, by
// which SelectedObject notices a deleted object.
DriverEditingHost::DriverEditingHost(DriverContext& context) : context_(context)
{
}

GameObject* DriverEditingHost::LevelSpace()
{
    return context_.engine->GetSpace();
}

GameObject* DriverEditingHost::CameraObject()
{
    return context_.engine->GetCamera();
}

CameraComponent* DriverEditingHost::Camera()
{
    return context_.engine->GetCameraComponent();
}

Graphics::Shader* DriverEditingHost::MinimalShader()
{
    return context_.engine->MinimalShader();
}

Input::InputManager& DriverEditingHost::Input()
{
    return context_.engine->Input();
}

glm::ivec2 DriverEditingHost::GameViewSize()
{
    return {context_.engine->WindowWidth(), context_.engine->WindowHeight()};
}

// The result counts from the game window's top left corner: a pointer at (500, 300) with the
// window at (420, 80) gives (80, 220). It is not clamped, so a pointer left of or above the window
// gives negative values.
glm::vec2 DriverEditingHost::GameViewMouse()
{
    const SDL_Point mouse = context_.input.GlobalMousePosition();
    const SDL_Rect game = Platform::ScreenRectangle(context_.engine->Window());
    return {static_cast<float>(mouse.x - game.x), static_cast<float>(mouse.y - game.y)};
}

void DriverEditingHost::RaiseGameView()
{
    SDL_RaiseWindow(context_.engine->Window());
}

bool DriverEditingHost::ShiftHeldNow()
{
    return (SDL_GetModState() & KMOD_SHIFT) != 0;
}

GameObject* DriverEditingHost::SelectedObject()
{
    GameObject* selected = context_.selection.Get();
    // A pointer that differs from the last one seen gets a fresh stamp; an unchanged one is
    // checked against the stamp it already has. The address alone would not do, since a new object
    // can be given the memory of a deleted one.
    if (selected != seenSelection_) {
        seenSelection_ = selected;
        selectionStamp_ = Lua::LifetimeRegistry::Current(selected);
    } else if (selected && !Lua::LifetimeRegistry::IsAlive(selectionStamp_)) {
        context_.selection.Select(nullptr);
        // Forgotten as well, so that a later selection at the same address counts as new and is
        // stamped again, not judged by the dead stamp.
        seenSelection_ = nullptr;
        return nullptr;
    }
    return selected;
}

void DriverEditingHost::SelectObject(GameObject* object)
{
    context_.selection.Select(object);
}

void DriverEditingHost::ClearTextFocus()
{
    context_.focus.Reset();
}

void DriverEditingHost::PushMessage(unsigned colour, const std::string& text)
{
    context_.messages.Push(colour, text);
}

void DriverEditingHost::MarkDirty(const std::string& category)
{
    context_.saves.MarkDirty(category);
}

EditorUndoRedoStack& DriverEditingHost::UndoStack()
{
    return *context_.undoRedo;
}

void DriverEditingHost::ShowObjectEditorTab()
{
    EditorPropertiesWindow& properties = *context_.propertiesWindow;
    properties.currentTab_ = EditorPropertiesWindow::PropertiesTab;
    // The window deletes the widgets no list holds at the end of the frame.
    properties.propertiesList_.clear();
}

void DriverEditingHost::ShowTransformRows(const glm::vec3& translation, const glm::vec2& scale, float rotationDegrees)
{
    EditorPropertiesWindow& properties = *context_.propertiesWindow;
    if (properties.currentTab_ != EditorPropertiesWindow::PropertiesTab || context_.selection.Get() == nullptr)
        return;
    // The Transform rows are refreshed in place, by the first letter of the member each one shows; the list is
    // not rebuilt. Only a slot that no longer stands for its value is written, so a number being typed ("1.",
    // "-") keeps its text and cursor, and an unchanged row is not drawn anew.
    for (EditorUI* widget : properties.propertiesList_) {
        if (widget == nullptr)
            throw EditorException("Null Access", "UpdatePropertiesTransform", "UI was nullptr");
        // The kind must be tested before the static_cast below, which checks nothing itself.
        if (widget->rowMarker_ != EditorUI::TransformRowMarker || widget->Type() != EditorUI::TextInputKind)
            continue;
        auto& box = static_cast<EditorTextInput&>(*widget);
        const std::string name = box.GetName();
        const auto show = [&box](float value, int slot) {
            if (slot < box.SlotCount() && !NumberTextShows(box.Slot(slot).text, value))
                box.SetValue(value, slot);
        };
        // front() is undefined on an empty string, so a box without a name is switched on '\0' and
        // falls to the default.
        switch (name.empty() ? '\0' : name.front()) {
        case 't':
            show(translation.x, 0);
            show(translation.y, 1);
            show(translation.z, 2);
            break;
        case 's':
            show(scale.x, 0);
            show(scale.y, 1);
            break;
        case 'r': show(rotationDegrees, 0); break;
        default: break;
        }
    }
}

} // namespace KestrinEngine
