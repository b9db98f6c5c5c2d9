// SpineComponent.
#include "Graphics/SpineComponent.h"

namespace KestrinEngine {

SpineComponent::SpineComponent(GameObject* owner)
    : Component(owner)
{
}

SpineComponent::~SpineComponent() = default;

void SpineComponent::CopyFrom(const SpineComponent& other)
{
    Animated = other.Animated;
    Mirrored = other.Mirrored;
    offset = other.offset;
    size = other.size;
    atlasName_ = other.atlasName_;
}

void SpineComponent::Register(ComponentRegistration<SpineComponent>& registration)
{
    registration.Member<VariableKind::Bool>("Animated", &SpineComponent::Animated);
    registration.Member<VariableKind::Bool>("Mirrored", &SpineComponent::Mirrored);
    registration.Member<VariableKind::Vec2>("offset", &SpineComponent::offset);
    registration.Member<VariableKind::String>("atlasName_", &SpineComponent::atlasName_);
    registration.Member<VariableKind::Int>("indexOfAnimation_", &SpineComponent::indexOfAnimation_);
    registration.Member<VariableKind::Float>("size", &SpineComponent::size);
    registration.Member<VariableKind::Vec4>("Color", &SpineComponent::Color);
    registration.Requires("Transform");
}

} // namespace KestrinEngine
