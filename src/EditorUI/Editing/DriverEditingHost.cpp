// The running editor as the editing tools' host.
#include "EditorUI/Editing/DriverEditingHost.h"

#include "Core/GameObject.h"
#include "EditorUI/Editing/EditorUndoRedoStack.h"
#include "EditorUI/EditorEngine.h"
#include "EditorUI/EditorException.h"
#include "EditorUI/EditorPropertiesWindow.h"
#include "EditorUI/EditorTextInput.h"
#include "Engine.h"
#include "Platform/OS/NativeWindow.h"
#include "Serialization/SerializationManager.h"

namespace KestrinEngine {

// Serves the editing tools from the members of the editor engine, which is held by reference and
// must outlive this host. Most calls pass straight through; the mouse position, the selection and
// the Transform rows take work of their own. SelectedObject pairs the editor's selection with a
// lifetime stamp kept here, so tools should fetch the object through it each time and not hold on
// to the pointer.
DriverEditingHost::DriverEditingHost(EditorEngine& editor) : editor_(editor)
{
}

GameObject* DriverEditingHost::LevelSpace()
{
    return editor_.engine_->GetSpace();
}

GameObject* DriverEditingHost::CameraObject()
{
    return editor_.engine_->GetCamera();
}

CameraComponent* DriverEditingHost::Camera()
{
    return editor_.engine_->GetCameraComponent();
}

Graphics::Shader* DriverEditingHost::MinimalShader()
{
    return editor_.engine_->MinimalShader();
}

Input::InputManager& DriverEditingHost::Input()
{
    return editor_.engine_->Input();
}

glm::ivec2 DriverEditingHost::GameViewSize()
{
    return {editor_.engine_->WindowWidth(), editor_.engine_->WindowHeight()};
}

glm::vec2 DriverEditingHost::GameViewMouse()
{
    // Pointer and window are both placed on the screen, so their difference is the position inside
    // the window.
    const SDL_Point mouse = editor_.GetGlobalMousePosition();
    const SDL_Rect game = Platform::ScreenRectangle(editor_.engine_->Window());
    return {static_cast<float>(mouse.x - game.x), static_cast<float>(mouse.y - game.y)};
}

void DriverEditingHost::RaiseGameView()
{
    SDL_RaiseWindow(editor_.engine_->Window());
}

bool DriverEditingHost::ShiftHeldNow()
{
    // KMOD_SHIFT covers the left and the right key, so either one is enough.
    return (SDL_GetModState() & KMOD_SHIFT) != 0;
}

// The pointer is compared but never dereferenced here, so a deleted object does no harm. If A is
// selected, the first call stamps it and later calls return it while the stamp is alive; once A is
// gone, the next call clears the selection and returns null.
GameObject* DriverEditingHost::SelectedObject()
{
    GameObject* selected = editor_.selectedObject_;
    if (selected != seenSelection_) {
        seenSelection_ = selected;
        selectionStamp_ = Lua::LifetimeRegistry::Current(selected);
    } else if (selected && !Lua::LifetimeRegistry::IsAlive(selectionStamp_)) {
        editor_.SelectObject(nullptr);
        seenSelection_ = nullptr;
        return nullptr;
    }
    return selected;
}

// No stamp is taken here. The next SelectedObject call sees that the pointer changed and takes it
// then.
void DriverEditingHost::SelectObject(GameObject* object)
{
    editor_.SelectObject(object);
}

void DriverEditingHost::ClearTextFocus()
{
    editor_.focusedTextInput_.Reset();
}

void DriverEditingHost::PushMessage(unsigned colour, const std::string& text)
{
    editor_.PushMessage(colour, text);
}

void DriverEditingHost::MarkDirty(const std::string& category)
{
    editor_.serialization_->MarkDirty(category);
}

EditorUndoRedoStack& DriverEditingHost::UndoStack()
{
    return *editor_.undoRedo_;
}

// With the list emptied, ShowTransformRows finds nothing to write until rows are added again.
void DriverEditingHost::ShowObjectEditorTab()
{
    EditorPropertiesWindow& properties = *editor_.propertiesWindow_;
    properties.currentTab_ = EditorPropertiesWindow::PropertiesTab;
    // The window deletes the widgets no list holds at the end of the frame.
    properties.propertiesList_.clear();
}

void DriverEditingHost::ShowTransformRows(const glm::vec3& translation, const glm::vec2& scale, float rotationDegrees)
{
    EditorPropertiesWindow& properties = *editor_.propertiesWindow_;
    if (properties.currentTab_ != EditorPropertiesWindow::PropertiesTab || editor_.selectedObject_ == nullptr)
        return;
    // The Transform rows are refreshed in place, by the first letter of the member each one shows; the list is
    // not rebuilt. Only a slot that no longer stands for its value is written, so a number being typed ("1.",
    // "-") keeps its text and cursor, and an unchanged row is not drawn anew.
    for (EditorUI* widget : properties.propertiesList_) {
        // The exception ends the refresh midway: rows ahead of the null entry are already updated,
        // those after it are not.
        if (widget == nullptr)
            throw EditorException("Null Access", "UpdatePropertiesTransform", "UI was nullptr");
        if (widget->rowMarker_ != EditorUI::TransformRowMarker || widget->Type() != EditorUI::TextInputKind)
            continue;
        auto& box = static_cast<EditorTextInput&>(*widget);
        const std::string name = box.GetName();
        const auto show = [&box](float value, int slot) {
            // The slot count is tested first, so a box with fewer slots than the value has parts
            // is never read past its end; the extra parts are skipped.
            if (slot < box.SlotCount() && !NumberTextShows(box.Slot(slot).text, value))
                box.SetValue(value, slot);
        };
        // Only the first letter counts, and in lower case. A translation of (4, 5, 6) puts 4, 5
        // and 6 into slots 0, 1 and 2 of a 't' row, while scale fills two slots and rotation one.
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
