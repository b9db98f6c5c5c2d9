// BoxColliderComp.
#include "Components/BoxColliderComp.h"

namespace KestrinEngine {

BoxColliderComp::BoxColliderComp(GameObject* owner)
    : Component(owner)
{
}

BoxColliderComp::~BoxColliderComp() = default;

void BoxColliderComp::CopyFrom(const BoxColliderComp& other)
{
    offset_from_obj = other.offset_from_obj;
    collider_scale_ = other.collider_scale_;
    Ghost = other.Ghost;
    material_type = other.material_type;
    GrappleCenters = other.GrappleCenters;
    Grapplable = other.Grapplable;
}

void BoxColliderComp::Register(ComponentRegistration<BoxColliderComp>& registration)
{
    registration.Member<VariableKind::Int>("material_type", &BoxColliderComp::material_type);
    registration.Member<VariableKind::Bool>("Ghost", &BoxColliderComp::Ghost);
    registration.Member<VariableKind::Bool>("Grapplable", &BoxColliderComp::Grapplable);
    registration.Member<VariableKind::Bool>("GrappleCenters", &BoxColliderComp::GrappleCenters);
    registration.Member<VariableKind::Vec2>("collider_scale_", &BoxColliderComp::collider_scale_);
    registration.Member<VariableKind::Vec3>("offset_from_obj", &BoxColliderComp::offset_from_obj);
    registration.Requires("Transform");
}

} // namespace KestrinEngine
