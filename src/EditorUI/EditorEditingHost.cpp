// The game-view tools' view of the editor.
#include "EditorUI/EditorEditingHost.h"

#include "EditorUI/Editing/EditorUndoRedoStack.h"
#include "EditorUI/EditorEngine.h"
#include "EditorUI/EditorPropertiesWindow.h"
#include "Engine.h"
#include "Platform/OS/NativeWindow.h"
#include "Serialization/SerializationManager.h"

namespace KestrinEngine {

// Answers each request by forwarding it to the editor driver or to the engine the driver holds,
// and keeps no state beyond the driver pointer. Objects are fetched anew on every call, so a
// changed camera or level space is seen at once. The driver and its engine must outlive this host,
// as no pointer is tested here.
GameObject* EditorEditingHost::LevelSpace()
{
    return editor_->GetEngine()->GetSpace();
}

GameObject* EditorEditingHost::CameraObject()
{
    return editor_->GetEngine()->GetCamera();
}

CameraComponent* EditorEditingHost::Camera()
{
    return editor_->GetEngine()->GetCameraComponent();
}

Graphics::Shader* EditorEditingHost::MinimalShader()
{
    return editor_->GetEngine()->MinimalShader();
}

Input::InputManager& EditorEditingHost::Input()
{
    return editor_->GetEngine()->Input();
}

glm::ivec2 EditorEditingHost::GameViewSize()
{
    const Engine* engine = editor_->GetEngine();
    return {engine->WindowWidth(), engine->WindowHeight()};
}

glm::vec2 EditorEditingHost::GameViewMouse()
{
    // Both values are in screen coordinates, so their difference is the position inside the game
    // window: a mouse at 500, 300 over a window at 420, 260 gives 80, 40. Outside the window the
    // result can be negative or beyond its size.
    const SDL_Point mouse = editor_->GetGlobalMousePosition();
    const SDL_Rect game = Platform::ScreenRectangle(editor_->GetEngine()->Window());
    return {static_cast<float>(mouse.x - game.x), static_cast<float>(mouse.y - game.y)};
}

void EditorEditingHost::RaiseGameView()
{
    SDL_RaiseWindow(editor_->GetEngine()->Window());
}

bool EditorEditingHost::ShiftHeldNow()
{
    return (SDL_GetModState() & KMOD_SHIFT) != 0;
}

GameObject* EditorEditingHost::SelectedObject()
{
    return editor_->selectedObject_;
}

void EditorEditingHost::SelectObject(GameObject* object)
{
    editor_->SelectObject(object);
}

void EditorEditingHost::ClearTextFocus()
{
    editor_->focusedTextInput_.Reset();
}

void EditorEditingHost::PushMessage(unsigned colour, const std::string& text)
{
    editor_->PushMessage(static_cast<int>(colour), text);
}

void EditorEditingHost::MarkDirty(const std::string& category)
{
    editor_->GetSerializationManager()->MarkDirty(category);
}

EditorUndoRedoStack& EditorEditingHost::UndoStack()
{
    return *editor_->undoRedo_;
}

void EditorEditingHost::ShowObjectEditorTab()
{
    EditorPropertiesWindow* properties = editor_->propertiesWindow_.get();
    properties->currentTab_ = EditorPropertiesWindow::PropertiesTab;
    properties->Refresh();
}

// The three values are ignored: the flag asks for a rebuild, and setting it several times before
// that costs nothing more.
void EditorEditingHost::ShowTransformRows(const glm::vec3&, const glm::vec2&, float)
{
    // The object editor's Transform rows follow the selection when the object editor is built again.
    editor_->propertiesWindow_->rebuildProperties_ = true;
}

} // namespace KestrinEngine
