// WindRegion.
#include "Components/WindRegion.h"

namespace KestrinEngine {

WindRegion::WindRegion(GameObject* owner)
    : Component(owner)
{
}

WindRegion::~WindRegion() = default;

void WindRegion::CopyFrom(const WindRegion& other)
{
    windVelocity_ = other.windVelocity_;
    windMaxSpeed_ = other.windMaxSpeed_;
}

void WindRegion::Register(ComponentRegistration<WindRegion>& registration)
{
    registration.Member<VariableKind::Bool>("OnlyPlayer", &WindRegion::OnlyPlayer);
    registration.Member<VariableKind::Bool>("ReleaseGrapple", &WindRegion::ReleaseGrapple);
    registration.Member<VariableKind::Vec3>("windVelocity_", &WindRegion::windVelocity_);
    registration.Member<VariableKind::Vec3>("windMaxSpeed_", &WindRegion::windMaxSpeed_);
}

} // namespace KestrinEngine
