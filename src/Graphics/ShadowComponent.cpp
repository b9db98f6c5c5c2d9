// ShadowComponent.
#include "Graphics/ShadowComponent.h"

namespace KestrinEngine {

// Holds a single setting, the shadow's maximum distance: CopyFrom carries it to another instance
// and Register ties it to its saved name, while nothing here draws.
ShadowComponent::ShadowComponent(GameObject* owner)
    : Component(owner)
{
}

ShadowComponent::~ShadowComponent() = default;

void ShadowComponent::CopyFrom(const ShadowComponent& other)
{
    ShadowMaxDistance = other.ShadowMaxDistance;
}

void ShadowComponent::Register(ComponentRegistration<ShadowComponent>& registration)
{
    registration.Member<VariableKind::Float>("ShadowMaxDistance", &ShadowComponent::ShadowMaxDistance);
}

} // namespace KestrinEngine
