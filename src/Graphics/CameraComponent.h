// CameraComponent: renders a space from its object's position into its framebuffer, with bloom, fades and post-processing.
#pragma once

#include "Core/Component.h"
#include "Core/MemberRegistry.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace KestrinEngine {

class CameraComponent : public Component {
public:
    explicit CameraComponent(GameObject* owner);
    ~CameraComponent() override;

    // Takes over the other's settings (an archetype spawn, the editor's duplicate).
    void CopyFrom(const CameraComponent& other);

    static void Register(ComponentRegistration<CameraComponent>& registration);

    // Registered members: saved, loaded and edited under these names.
    glm::vec2 viewportSize_ = glm::vec2(1.0f, 1.0f);
    float clipMin = 0.1f;
    float clipMax = 100.0f;
    float Exposure = 1.2f;
    float Saturation = 1.0f;
    glm::vec4 clearColor = glm::vec4(0.0f);
    float Fadedness = 0.0f;
};

} // namespace KestrinEngine
