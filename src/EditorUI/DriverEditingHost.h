// DriverEditingHost: the editing host of the running editor. The game-view tools, the undo records and the
// level lists see through it the engine's level space, main camera, "minimal" shader and input; the game
// window inside the back window, with the mouse taken from the global pointer (or the event script's) less
// the window's place on the screen; and the driver's selection, text focus, message window, dirty marks,
// undo stack and properties window. A selected object that was deleted behind the driver's back is never
// handed out: the selection is then cleared.
#pragma once

#include "EditorUI/Editing/EditingHost.h"
#include "Platform/Lua/LifetimeRegistry.h"

namespace KestrinEngine {

struct DriverContext;

class DriverEditingHost : public EditingHost {
public:
    explicit DriverEditingHost(DriverContext& context);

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
    DriverContext& context_;
    // The lifetime of the selection as it was when this host last saw it.
    const GameObject* seenSelection_ = nullptr;
    Lua::LifetimeRegistry::Stamp selectionStamp_;
};

} // namespace KestrinEngine
