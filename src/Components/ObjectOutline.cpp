// ObjectOutline.
#include "Components/ObjectOutline.h"

#include "Components/BoxColliderComp.h"
#include "Core/GameObject.h"
#include "Core/Transform.h"
#include "Graphics/CameraComponent.h"

#include <GL/glew.h>
#include <glm/gtc/matrix_transform.hpp>

namespace KestrinEngine {

// Builds a model matrix from an object's Transform and passes it, with the colour and the camera's
// world-to-screen matrix, to the box collider's line drawing.
glm::mat4 ObjectOutline::ModelOf(const GameObject& object)
{
    const Transform* transform = object.GetComponent<Transform>();
    if (!transform)
        return glm::mat4(1.0f);
    // Each glm call multiplies on the right, so a point is scaled first, then turned, then moved:
    // without rotation, (0.5, 0.5) under scale (4, 2) and translation (10, 0) lands on (12, 1).
    glm::mat4 model = glm::translate(glm::mat4(1.0f), transform->translation_);
    model = glm::rotate(model, transform->rotation_, glm::vec3(0.0f, 0.0f, 1.0f));
    return glm::scale(model, glm::vec3(transform->scale_.x, transform->scale_.y, 1.0f));
}

void ObjectOutline::Draw(const GameObject& object, const CameraComponent* camera, const glm::vec4& color)
{
    if (!camera)
        return;
    glLineWidth(4.0f);
    BoxColliderComp::DrawDebugOutline(BoxColliderComp::DebugOutline{ModelOf(object), color},
                                      camera->GetWorldToScreen());
}

} // namespace KestrinEngine
