// SpineComponent: shows a Spine skeleton at its object and plays its animations.
#pragma once

#include "Core/Component.h"
#include "Core/MemberRegistry.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>

namespace KestrinEngine {

class SpineComponent : public Component {
public:
    explicit SpineComponent(GameObject* owner);
    ~SpineComponent() override;

    // Takes over the other's settings (an archetype spawn, the editor's duplicate).
    void CopyFrom(const SpineComponent& other);

    static void Register(ComponentRegistration<SpineComponent>& registration);

    // Registered members: saved, loaded and edited under these names.
    bool Animated = false;
    bool Mirrored = false;
    glm::vec2 offset = glm::vec2(0.0f);
    std::string atlasName_ = "side";
    std::int32_t indexOfAnimation_ = 0;
    float size = 0.0f;
    glm::vec4 Color = glm::vec4(1.0f, 1.0f, 1.0f, 1.0f);
};

} // namespace KestrinEngine
