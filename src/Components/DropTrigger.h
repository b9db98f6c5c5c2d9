// DropTrigger: spawns a platform from an archetype and drops it a while after the player touches the trigger.
#pragma once

#include "Core/Component.h"
#include "Core/MemberRegistry.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>

namespace KestrinEngine {

class DropTrigger : public Component {
public:
    explicit DropTrigger(GameObject* owner);
    ~DropTrigger() override;

    // Takes over the other's settings (an archetype spawn, the editor's duplicate).
    void CopyFrom(const DropTrigger& other);

    static void Register(ComponentRegistration<DropTrigger>& registration);

    // Registered members: saved, loaded and edited under these names.
    float dropDelay_ = 0.0f;
    std::string archetype_;
    glm::vec2 platformScale_ = glm::vec2(0.0f);
    glm::vec3 platformPos_ = glm::vec3(0.0f);
};

} // namespace KestrinEngine
