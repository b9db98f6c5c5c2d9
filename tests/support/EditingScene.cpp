/*
 * Builds the level space and camera a game-view tool test works on, and turns world positions into
 * mouse pixels. The constructor gives the camera, the host and the input manager the same view
 * size, which MouseAt relies on. Mouse moves change only the host's position, while button presses
 * go through the input manager, so a test places the mouse before it presses.
 */
#include "support/EditingScene.h"

#include "Core/Transform.h"
#include "Graphics/CameraComponent.h"
#include "Serialization/EditorLink.h"

using namespace KestrinEngine;

namespace KestrinTest {

EditingScene::EditingScene()
{
    cameraObject_.GetComponent<Transform>()->translation_ = glm::vec3(0.0f, 0.0f, 15.0f);
    cameraObject_.AddComponent<CameraComponent>()->viewportSize_ = glm::vec2(ViewHalfExtent, ViewHalfExtent);
    host_.viewSize = glm::ivec2(ViewPixels, ViewPixels);
    input_.SetWindowSize(ViewPixels, ViewPixels);
}

EditingScene::~EditingScene() = default;

GameObject* EditingScene::AddObject(const std::string& name, const glm::vec3& translation, const glm::vec2& scale)
{
    GameObject* object = space_.AddChild(new GameObject(name));
    Transform* transform = object->GetComponent<Transform>();
    transform->translation_ = translation;
    transform->SetScale(scale);
    return object;
}

// Takes the camera's place and half extents at each call, so a moved camera needs a new call.
// World y grows upwards and pixel y downwards, hence the swapped subtraction. With the camera at
// (0, 0) and half extents of 128, (64, 32) gives 0.75 * 256 = 192 and 0.375 * 256 = 96.
void EditingScene::MouseAt(float x, float y)
{
    const glm::vec3 camera = cameraObject_.GetComponent<Transform>()->translation_;
    const glm::vec2 half = cameraObject_.GetComponent<CameraComponent>()->viewportSize_;
    host_.mouse = glm::vec2(((x - camera.x) / (2.0f * half.x) + 0.5f) * ViewPixels,
                            (0.5f - (y - camera.y) / (2.0f * half.y)) * ViewPixels);
}

void EditingScene::MouseOutside()
{
    host_.mouse = glm::vec2(-50.0f, -50.0f);
}

Transform& EditingScene::TransformOf(GameObject* object)
{
    return *object->GetComponent<Transform>();
}

std::vector<std::string> EditingScene::RedLines() const
{
    std::vector<std::string> lines;
    for (const auto& [colour, text] : host_.messages)
        if (colour == EditorLink::Red)
            lines.push_back(text);
    return lines;
}

} // namespace KestrinTest
