// ObjectOutline: draws an object's own transform rectangle (translation, rotation about z, scale; not its
// collider's box) as lines 4 pixels wide, in one colour, through a camera. Kill boxes and sound triggers
// outline their objects with it every frame so that level designers see them.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace KestrinEngine {

class CameraComponent;
class GameObject;

class ObjectOutline {
public:
    // The unit quad's model matrix for the object's transform; identity without a Transform.
    static glm::mat4 ModelOf(const GameObject& object);
    // Draws the outline; nothing without a camera. Leaves the line width at 4.
    static void Draw(const GameObject& object, const CameraComponent* camera, const glm::vec4& color);
};

} // namespace KestrinEngine
