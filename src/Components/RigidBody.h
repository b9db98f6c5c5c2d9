// RigidBody: moves its object with a velocity, gravity and the colliders' contact response.
#pragma once

#include "Core/Component.h"
#include "Core/MemberRegistry.h"

namespace KestrinEngine {

class RigidBody : public Component {
public:
    explicit RigidBody(GameObject* owner);
    ~RigidBody() override;

    // Takes over the other's settings (an archetype spawn, the editor's duplicate).
    void CopyFrom(const RigidBody& other);

    static void Register(ComponentRegistration<RigidBody>& registration);

    // Registered members: saved, loaded and edited under these names.
    bool hasGravity_ = true;
    bool static_ = false;
};

} // namespace KestrinEngine
