// RigidBody.
#include "Components/RigidBody.h"

namespace KestrinEngine {

RigidBody::RigidBody(GameObject* owner)
    : Component(owner)
{
}

RigidBody::~RigidBody() = default;

void RigidBody::CopyFrom(const RigidBody& other)
{
    hasGravity_ = other.hasGravity_;
    static_ = other.static_;
}

void RigidBody::Register(ComponentRegistration<RigidBody>& registration)
{
    registration.Member<VariableKind::Bool>("hasGravity_", &RigidBody::hasGravity_);
    registration.Member<VariableKind::Bool>("static_", &RigidBody::static_);
    registration.Requires("Transform");
}

} // namespace KestrinEngine
