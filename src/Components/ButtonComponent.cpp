// ButtonComponent.
#include "Components/ButtonComponent.h"

namespace KestrinEngine {

ButtonComponent::ButtonComponent(GameObject* owner)
    : Component(owner)
{
}

ButtonComponent::~ButtonComponent() = default;

void ButtonComponent::CopyFrom(const ButtonComponent& other)
{
    CopyRegisteredMembers(*this, other);
}

void ButtonComponent::Register(ComponentRegistration<ButtonComponent>& registration)
{
    registration.Member<VariableKind::String>("overFile_", &ButtonComponent::overFile_);
    registration.Member<VariableKind::String>("outFile_", &ButtonComponent::outFile_);
    registration.Member<VariableKind::String>("downFile_", &ButtonComponent::downFile_);
    registration.Member<VariableKind::String>("offFile_", &ButtonComponent::offFile_);
    registration.Member<VariableKind::Bool>("loadsMainMenu_", &ButtonComponent::loadsMainMenu_);
    registration.Member<VariableKind::Bool>("loadsDemo_", &ButtonComponent::loadsDemo_);
    registration.Member<VariableKind::Bool>("closesGame_", &ButtonComponent::closesGame_);
    registration.Requires("Transform");
    registration.Requires("Sprite");
    registration.Requires("SoundEmitter");
}

} // namespace KestrinEngine
