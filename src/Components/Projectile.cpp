// Projectile.
#include "Components/Projectile.h"

namespace KestrinEngine {

Projectile::Projectile(GameObject* owner)
    : Component(owner)
{
}

Projectile::~Projectile() = default;

void Projectile::CopyFrom(const Projectile& other)
{
    CopyRegisteredMembers(*this, other);
}

void Projectile::Register(ComponentRegistration<Projectile>& registration)
{
    registration.Member<VariableKind::Float>("speed_", &Projectile::speed_);
    registration.Member<VariableKind::Float>("fireDelay_", &Projectile::fireDelay_);
    registration.Member<VariableKind::Float>("chargeTime_", &Projectile::chargeTime_);
    registration.Member<VariableKind::Float>("holdTime_", &Projectile::holdTime_);
    registration.Member<VariableKind::Bool>("continuousFire_", &Projectile::continuousFire_);
    registration.Member<VariableKind::Bool>("alwaysFire_", &Projectile::alwaysFire_);
    registration.Member<VariableKind::String>("archetype_", &Projectile::archetype_);
    registration.Member<VariableKind::Vec2>("projStartRange_", &Projectile::projStartRange_);
    registration.Member<VariableKind::Vec2>("projEndRange_", &Projectile::projEndRange_);
    registration.Member<VariableKind::Vec3>("start_", &Projectile::start_);
    registration.Member<VariableKind::Vec3>("end_", &Projectile::end_);
}

} // namespace KestrinEngine
