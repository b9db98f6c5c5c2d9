// ParticleSystem.
#include "Graphics/ParticleSystem.h"

namespace KestrinEngine {

ParticleSystem::ParticleSystem(GameObject* owner)
    : Component(owner)
{
}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::CopyFrom(const ParticleSystem& other)
{
    CopyRegisteredMembers(*this, other);
}

void ParticleSystem::Register(ComponentRegistration<ParticleSystem>& registration)
{
    registration.Member<VariableKind::Vec2>("drag_", &ParticleSystem::drag_);
    registration.Member<VariableKind::Vec2>("global_force_", &ParticleSystem::global_force_);
    registration.Member<VariableKind::Vec2>("start_position_min_", &ParticleSystem::start_position_min_);
    registration.Member<VariableKind::Vec2>("start_position_max_", &ParticleSystem::start_position_max_);
    registration.Member<VariableKind::Vec2>("velocity_min_", &ParticleSystem::velocity_min_);
    registration.Member<VariableKind::Vec2>("velocity_max_", &ParticleSystem::velocity_max_);
    registration.Member<VariableKind::Vec4>("sys_begin_tint_", &ParticleSystem::sys_begin_tint_);
    registration.Member<VariableKind::Vec4>("sys_end_tint_", &ParticleSystem::sys_end_tint_);
    registration.Member<VariableKind::Float>("rot_drag_", &ParticleSystem::rot_drag_);
    registration.Member<VariableKind::Float>("rot_torque_", &ParticleSystem::rot_torque_);
    registration.Member<VariableKind::Float>("lifetime_high_", &ParticleSystem::lifetime_high_);
    registration.Member<VariableKind::Float>("lifetime_low_", &ParticleSystem::lifetime_low_);
    registration.Member<VariableKind::Float>("emit_rate_", &ParticleSystem::emit_rate_);
    registration.Member<VariableKind::Float>("rot_max_", &ParticleSystem::rot_max_);
    registration.Member<VariableKind::Float>("rot_min_", &ParticleSystem::rot_min_);
    registration.Member<VariableKind::Float>("rot_vel_min_", &ParticleSystem::rot_vel_min_);
    registration.Member<VariableKind::Float>("rot_vel_max_", &ParticleSystem::rot_vel_max_);
    registration.Member<VariableKind::Float>("scale_min_", &ParticleSystem::scale_min_);
    registration.Member<VariableKind::Float>("scale_max_", &ParticleSystem::scale_max_);
    registration.Member<VariableKind::Bool>("disabled_", &ParticleSystem::disabled_);
    registration.Member<VariableKind::Bool>("additive_", &ParticleSystem::additive_);
    registration.Member<VariableKind::String>("texture_", &ParticleSystem::texture_);
}

} // namespace KestrinEngine
