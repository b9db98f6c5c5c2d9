// GrappleComponent.
#include "Components/GrappleComponent.h"

namespace KestrinEngine {

GrappleComponent::GrappleComponent(GameObject* owner)
    : Component(owner)
{
}

GrappleComponent::~GrappleComponent() = default;

void GrappleComponent::Register(ComponentRegistration<GrappleComponent>& registration)
{
    registration.Member<VariableKind::Float>("MaxRopeLength", &GrappleComponent::MaxRopeLength);
}

} // namespace KestrinEngine
