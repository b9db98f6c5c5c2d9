// BoxColliderComp: an axis-aligned box around its object that finds and reports contacts with other boxes.
#pragma once

#include "Core/Component.h"
#include "Core/MemberRegistry.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

namespace KestrinEngine {

class BoxColliderComp : public Component {
public:
    explicit BoxColliderComp(GameObject* owner);
    ~BoxColliderComp() override;

    // Takes over the other's settings (an archetype spawn, the editor's duplicate).
    void CopyFrom(const BoxColliderComp& other);

    static void Register(ComponentRegistration<BoxColliderComp>& registration);

    // Registered members: saved, loaded and edited under these names.
    std::int32_t material_type = 1;
    bool Ghost = false;
    bool Grapplable = false;
    bool GrappleCenters = false;
    glm::vec2 collider_scale_ = glm::vec2(0.0f);
    glm::vec3 offset_from_obj = glm::vec3(0.0f);
};

} // namespace KestrinEngine
