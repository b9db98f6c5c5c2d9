// What the game-view tools, the undo records and the level lists use of the editor, answered by the running
// driver and its engine: the level space and main camera, the input state, the mouse over the game window
// (from the global mouse position, so it is right whichever editor window holds the pointer), the selection,
// the message window, the dirty marks, the undo stack and the properties window.
#pragma once

#include "EditorUI/Editing/EditingHost.h"

namespace KestrinEngine {

class EditorEngine;

class EditorEditingHost : public EditingHost {
public:
    explicit EditorEditingHost(EditorEngine* editor) : editor_(editor) {}

    GameObject* LevelSpace() override;
    GameObject* CameraObject() override;
    CameraComponent* Camera() override;
    Graphics::Shader* MinimalShader() override;
    Input::InputManager& Input() override;
    glm::ivec2 GameViewSize() override;
    glm::vec2 GameViewMouse() override;
    void RaiseGameView() override;
    bool ShiftHeldNow() override;
    GameObject* SelectedObject() override;
    void SelectObject(GameObject* object) override;
    void ClearTextFocus() override;
    void PushMessage(unsigned colour, const std::string& text) override;
    void MarkDirty(const std::string& category) override;
    EditorUndoRedoStack& UndoStack() override;
    void ShowObjectEditorTab() override;
    void ShowTransformRows(const glm::vec3& translation, const glm::vec2& scale, float rotationDegrees) override;

private:
    EditorEngine* editor_;
};

} // namespace KestrinEngine
