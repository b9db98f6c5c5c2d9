// DebugCurve: the gameplay debug line from one point to another (a drop platform's place, a launcher's aim),
// drawn as one Bezier curve with its control point half-way, textured with "MISC_BurnIcon.png". Only the
// gameplay debug shapes use it (the 0x20 bit of the DebugDraw flags).
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace KestrinEngine {

class CameraComponent;

class DebugCurve {
public:
    // Nothing without a camera or a resource manager.
    static void Draw(const glm::vec3& from, const glm::vec3& to, int detail, float thickness, const glm::vec4& tint,
                     const CameraComponent* camera);
};

} // namespace KestrinEngine
