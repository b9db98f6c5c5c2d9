// Test support for the menu components: a level space, a mouse driven in world coordinates through a fixed
// camera, and logic updates sent to the space. Headless: nothing here needs a window or GL.
#pragma once

#include "Core/CameraView.h"
#include "Core/Component.h"
#include "Core/Events.h"
#include "Core/GameObject.h"
#include "Core/InputManager.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <vector>

namespace KestrinTest {

class MenuScene {
public:
    MenuScene();
    ~MenuScene();

    // A new object of the space at (x, y) with the scale (width, height); not woken.
    KestrinEngine::GameObject* AddObject(const std::string& name, glm::vec2 position, glm::vec2 size);
    // Sends Awake to every direct child of the space, as a level load does.
    void Wake();

    // The mouse, in world coordinates, and the left button; a press counts as triggered in the next frame only.
    void MoveMouse(glm::vec2 world);
    void PressLeft();
    void ReleaseLeft();
    // One logic update of the space with a 1/60 s step; the input's per-frame edges are cleared afterwards.
    void Frame(double deltaTime = 1.0 / 60.0);

    // Records the level-load requests sent to the space, as their level names.
    void RecordLevelLoads();
    const std::vector<std::string>& LevelLoads() const { return levelLoads_; }

    KestrinEngine::GameObject& Space() { return *space_; }
    KestrinEngine::Input::InputManager& Input() { return input_; }

private:
    class Camera : public KestrinEngine::Input::CameraView {
    public:
        glm::vec2 GetViewportSize() const override { return {100.0f, 100.0f}; }
        glm::vec3 GetViewPosition() const override { return {0.0f, 0.0f, 0.0f}; }
    };
    class LoadRecorder;

    Camera camera_;
    KestrinEngine::Input::InputManager input_{false, false, nullptr, false};
    std::vector<std::string> levelLoads_;
    std::unique_ptr<LoadRecorder> recorder_;
    // Destroyed before the recorder: its listeners are gone before the recorder subscribed to them.
    std::unique_ptr<KestrinEngine::GameObject> space_;
};

} // namespace KestrinTest
