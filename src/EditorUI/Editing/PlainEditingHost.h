// An editing host over plain fields, for programs that drive the game-view tools without the editor's
// windows: tests and benchmarks. It is handed a level space, a camera object with its camera component and
// an input manager; the mouse is a position in game-view pixels that the caller sets; the selection, the
// message lines, the dirty marks and the Transform rows shown are kept in fields for the caller to read.
#pragma once

#include "Core/GameObject.h"
#include "EditorUI/Editing/EditingHost.h"
#include "EditorUI/Editing/EditorUndoRedoStack.h"
#include "Graphics/CameraComponent.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace KestrinEngine {

class PlainEditingHost : public EditingHost {
public:
    struct TransformRows {
        glm::vec3 translation{0.0f};
        glm::vec2 scale{0.0f};
        float rotationDegrees = 0.0f;
    };

    PlainEditingHost(GameObject& space, GameObject& cameraObject, Input::InputManager& input)
        : space_(space)
        , cameraObject_(cameraObject)
        , input_(input)
    {
    }

    GameObject* LevelSpace() override { return &space_; }
    GameObject* CameraObject() override { return &cameraObject_; }
    CameraComponent* Camera() override { return cameraObject_.GetComponent<CameraComponent>(); }
    Graphics::Shader* MinimalShader() override { return minimalShader; }
    Input::InputManager& Input() override { return input_; }

    glm::ivec2 GameViewSize() override { return viewSize; }
    glm::vec2 GameViewMouse() override { return mouse; }
    void RaiseGameView() override { ++raised; }
    bool ShiftHeldNow() override { return shiftHeld; }

    GameObject* SelectedObject() override { return selected; }
    void SelectObject(GameObject* object) override { selected = object; }
    void ClearTextFocus() override { textFocused = false; }
    void PushMessage(unsigned colour, const std::string& text) override { messages.emplace_back(colour, text); }
    void MarkDirty(const std::string& category) override { dirty.insert(category); }
    EditorUndoRedoStack& UndoStack() override { return undoStack; }

    void ShowObjectEditorTab() override { objectEditorShown = true; }
    void ShowTransformRows(const glm::vec3& translation, const glm::vec2& scale, float rotationDegrees) override
    {
        if (objectEditorShown)
            rows = {translation, scale, rotationDegrees};
    }

    Graphics::Shader* minimalShader = nullptr;
    glm::ivec2 viewSize{0, 0};
    glm::vec2 mouse{0.0f};
    int raised = 0;
    bool shiftHeld = false;
    GameObject* selected = nullptr;
    bool textFocused = false;
    std::vector<std::pair<unsigned, std::string>> messages;
    std::set<std::string> dirty;
    EditorUndoRedoStack undoStack;
    bool objectEditorShown = false;
    TransformRows rows;

private:
    GameObject& space_;
    GameObject& cameraObject_;
    Input::InputManager& input_;
};

} // namespace KestrinEngine
