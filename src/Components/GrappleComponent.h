// GrappleComponent: the player's grappling hook and its rope.
#pragma once

#include "Core/Component.h"
#include "Core/MemberRegistry.h"

namespace KestrinEngine {

class GrappleComponent : public Component {
public:
    explicit GrappleComponent(GameObject* owner);
    ~GrappleComponent() override;

    static void Register(ComponentRegistration<GrappleComponent>& registration);

    // Registered members: saved, loaded and edited under these names.
    float MaxRopeLength = 0.0f;
};

} // namespace KestrinEngine
