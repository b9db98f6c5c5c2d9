// DropTrigger.
#include "Components/DropTrigger.h"

namespace KestrinEngine {

DropTrigger::DropTrigger(GameObject* owner)
    : Component(owner)
{
}

DropTrigger::~DropTrigger() = default;

void DropTrigger::CopyFrom(const DropTrigger& other)
{
    CopyRegisteredMembers(*this, other);
}

void DropTrigger::Register(ComponentRegistration<DropTrigger>& registration)
{
    registration.Member<VariableKind::Float>("dropDelay_", &DropTrigger::dropDelay_);
    registration.Member<VariableKind::String>("archetype_", &DropTrigger::archetype_);
    registration.Member<VariableKind::Vec2>("platformScale_", &DropTrigger::platformScale_);
    registration.Member<VariableKind::Vec3>("platformPos_", &DropTrigger::platformPos_);
}

} // namespace KestrinEngine
