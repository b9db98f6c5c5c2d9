// CloudSwipe: a cloud that sweeps across the view from an offset to the camera.
#pragma once

#include "Core/Component.h"
#include "Core/MemberRegistry.h"

#include <glm/vec3.hpp>

namespace KestrinEngine {

class CloudSwipe : public Component {
public:
    explicit CloudSwipe(GameObject* owner);
    ~CloudSwipe() override;

    static void Register(ComponentRegistration<CloudSwipe>& registration);

    // Registered members: saved, loaded and edited under these names.
    float SwipeTime = 0.0f;
    glm::vec3 StartOffsetFromCamera = glm::vec3(0.0f);
};

} // namespace KestrinEngine
