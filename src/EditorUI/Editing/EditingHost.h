// What the editing tools on the game view use of the editor and of the engine: the level space with the
// camera that shows it, the input state, the mouse over the game view, the selection, the message window,
// the dirty marks, the undo stack and the properties window's transform rows. The picking and the gizmo
// (EditorRenderWindowController), the undo records and the level lists reach the rest of the editor only
// through it. DriverEditingHost implements it for the running editor; PlainEditingHost over a space, a
// camera and an input manager of a test's or a benchmark's own.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>

namespace KestrinEngine {

class CameraComponent;
class EditorUndoRedoStack;
class GameObject;
namespace Graphics {
class Shader;
}
namespace Input {
class InputManager;
}

class EditingHost {
public:
    virtual ~EditingHost() = default;

    // The level being edited: the engine's level space, whose direct children are the level's objects.
    virtual GameObject* LevelSpace() = 0;
    // The main camera's object (the view pans by moving it) and its camera component (the view's size).
    virtual GameObject* CameraObject() = 0;
    virtual CameraComponent* Camera() = 0;
    // The engine's "minimal" shader, which objects the editor makes or brings back draw with; may be null.
    virtual Graphics::Shader* MinimalShader() = 0;
    // Keys and mouse buttons held, as the engine's event pump left them.
    virtual Input::InputManager& Input() = 0;

    // The game view's size in pixels: (window height x aspect ratio, truncated; window height).
    virtual glm::ivec2 GameViewSize() = 0;
    // The mouse in game-view pixels, from the top-left corner: the global mouse position less the game
    // window's absolute origin, so that it is right whichever editor window holds the pointer grab.
    virtual glm::vec2 GameViewMouse() = 0;
    // Brings the game window to the front (before a dropped file is handled).
    virtual void RaiseGameView() = 0;
    // True when a Shift key is held at this moment, as the window system reports it.
    virtual bool ShiftHeldNow() = 0;

    // The selected object, or null; SelectObject also opens the object editor of the new selection.
    virtual GameObject* SelectedObject() = 0;
    virtual void SelectObject(GameObject* object) = 0;
    // No text box keeps the keyboard focus.
    virtual void ClearTextFocus() = 0;
    // A line in the message window, with its colour as the message window packs it (red in the low byte).
    virtual void PushMessage(unsigned colour, const std::string& text) = 0;
    // The save category (such as "Level") has unsaved changes.
    virtual void MarkDirty(const std::string& category) = 0;
    virtual EditorUndoRedoStack& UndoStack() = 0;

    // The properties window shows the object editor tab, its old rows put away, ready for a new selection.
    virtual void ShowObjectEditorTab() = 0;
    // When the properties window shows the object editor, its Transform rows show these values (rotation in
    // degrees); otherwise nothing changes.
    virtual void ShowTransformRows(const glm::vec3& translation, const glm::vec2& scale, float rotationDegrees) = 0;
};

} // namespace KestrinEngine
