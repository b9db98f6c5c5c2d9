// WindRegion: pushes the player while it is inside the region's box.
#pragma once

#include "Core/Component.h"
#include "Core/MemberRegistry.h"

#include <glm/vec3.hpp>

namespace KestrinEngine {

class WindRegion : public Component {
public:
    explicit WindRegion(GameObject* owner);
    ~WindRegion() override;

    // Takes over the other's settings (an archetype spawn, the editor's duplicate).
    void CopyFrom(const WindRegion& other);

    static void Register(ComponentRegistration<WindRegion>& registration);

    // Registered members: saved, loaded and edited under these names.
    bool OnlyPlayer = false;
    bool ReleaseGrapple = false;
    glm::vec3 windVelocity_ = glm::vec3(0.0f);
    glm::vec3 windMaxSpeed_ = glm::vec3(0.0f);
};

} // namespace KestrinEngine
