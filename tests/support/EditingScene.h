// Test support for the editor's game-view tools: a level space, a camera object with its camera component
// and an input manager, as the engine has them, behind a PlainEditingHost. The game view is 256 x 256
// pixels and shows 256 x 256 world units around the camera (one unit a pixel), so a test puts the mouse on
// a world position with MouseAt and presses and releases buttons and keys through the real input manager.
// It runs in a fresh temporary working directory, so that nothing a tool writes lands in the source tree.
#pragma once

#include "Core/GameObject.h"
#include "Core/InputManager.h"
#include "EditorUI/Editing/PlainEditingHost.h"

#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace KestrinTest {

class EditingScene : public testing::Test {
protected:
    static constexpr int ViewPixels = 256;
    static constexpr float ViewHalfExtent = 128.0f;

    EditingScene();
    ~EditingScene() override;

    // A new object of the level space with that translation and scale (rotation 0).
    KestrinEngine::GameObject* AddObject(const std::string& name, const glm::vec3& translation,
                                         const glm::vec2& scale = glm::vec2(10.0f, 10.0f));
    // The mouse over the world position (x, y) with the camera where it stands now.
    void MouseAt(float x, float y);
    // The mouse outside the game view.
    void MouseOutside();
    // Each press and release comes in a frame of its own, as a user's do: a release in the frame of its press
    // would count as a tap, held until the next frame.
    void PressLeft()
    {
        NextInputFrame();
        input_.OnMouseButtonPressed(1);
    }
    void ReleaseLeft()
    {
        NextInputFrame();
        input_.OnMouseButtonReleased(1);
    }
    void PressRight()
    {
        NextInputFrame();
        input_.OnMouseButtonPressed(3);
    }
    void ReleaseRight()
    {
        NextInputFrame();
        input_.OnMouseButtonReleased(3);
    }
    void HoldKey(int code)
    {
        NextInputFrame();
        input_.OnKeyPressed(code);
    }
    void ReleaseKey(int code)
    {
        NextInputFrame();
        input_.OnKeyReleased(code);
    }
    void NextInputFrame() { input_.Update(0.0); }

    static KestrinEngine::Transform& TransformOf(KestrinEngine::GameObject* object);
    // The red lines the editor pushed, in order.
    std::vector<std::string> RedLines() const;

    TemporaryFolder folder_;
    ScopedWorkingDirectory workingDirectory_{folder_.Path()};
    KestrinEngine::GameObject space_{"Space"};
    KestrinEngine::GameObject cameraObject_{"Camera"};
    KestrinEngine::Input::InputManager input_{false, false, nullptr, false};
    KestrinEngine::PlainEditingHost host_{space_, cameraObject_, input_};
};

} // namespace KestrinTest
