// DebugCurve.
#include "Components/DebugCurve.h"

#include "Core/ResourceManager.h"
#include "Graphics/BezierMesh.h"
#include "Graphics/CameraComponent.h"
#include "Graphics/Texture.h"

namespace KestrinEngine {

// Draws a debug line through BezierMesh. With the control point exactly half-way the curve is
// straight, and texture coordinates run evenly along the texture's diagonal. The mesh lives for
// one call, so callers repeat the call for each frame that shows the line.
void DebugCurve::Draw(const glm::vec3& from, const glm::vec3& to, int detail, float thickness, const glm::vec4& tint,
                      const CameraComponent* camera)
{
    if (!camera || !gResourceManager)
        return;
    if (Texture* texture = gResourceManager->GetTexture("MISC_BurnIcon.png"))
        texture->Bind();
    const glm::vec3 middle((from.x + to.x) / 2.0f, (from.y + to.y) / 2.0f, (from.z + to.z) / 2.0f);
    BezierMesh curve(*gResourceManager);
    curve.AddCurve(MeshVertex{from, glm::vec2(0.0f)}, MeshVertex{to, glm::vec2(1.0f)},
                   MeshVertex{middle, glm::vec2(0.5f)});
    curve.Draw(camera->GetWorldToScreen(), detail, thickness, tint);
}

} // namespace KestrinEngine
