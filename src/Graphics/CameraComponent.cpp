// CameraComponent.
#include "Graphics/CameraComponent.h"

namespace KestrinEngine {

CameraComponent::CameraComponent(GameObject* owner)
    : Component(owner)
{
}

CameraComponent::~CameraComponent() = default;

void CameraComponent::CopyFrom(const CameraComponent& other)
{
    viewportSize_ = other.viewportSize_;
    clipMin = other.clipMin;
    clipMax = other.clipMax;
    Exposure = other.Exposure;
    Saturation = other.Saturation;
    clearColor = other.clearColor;
}

void CameraComponent::Register(ComponentRegistration<CameraComponent>& registration)
{
    registration.Member<VariableKind::Vec2>("viewportSize_", &CameraComponent::viewportSize_);
    registration.Member<VariableKind::Float>("clipMin", &CameraComponent::clipMin);
    registration.Member<VariableKind::Float>("clipMax", &CameraComponent::clipMax);
    registration.Member<VariableKind::Float>("Exposure", &CameraComponent::Exposure);
    registration.Member<VariableKind::Float>("Saturation", &CameraComponent::Saturation);
    registration.Member<VariableKind::Vec4>("clearColor", &CameraComponent::clearColor);
    registration.Member<VariableKind::Float>("Fadedness", &CameraComponent::Fadedness);
    registration.Requires("Transform");
}

} // namespace KestrinEngine
