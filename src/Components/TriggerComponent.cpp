// TriggerComponent.
#include "Components/TriggerComponent.h"

namespace KestrinEngine {

TriggerComponent::TriggerComponent(GameObject* owner)
    : Component(owner)
{
}

TriggerComponent::~TriggerComponent() = default;

void TriggerComponent::CopyFrom(const TriggerComponent& other)
{
    CopyRegisteredMembers(*this, other);
}

void TriggerComponent::Register(ComponentRegistration<TriggerComponent>& registration)
{
    registration.Member<VariableKind::Float>("SoundVarValue1", &TriggerComponent::SoundVarValue1);
    registration.Member<VariableKind::Float>("SoundVarValue2", &TriggerComponent::SoundVarValue2);
    registration.Member<VariableKind::Float>("SoundVarValue3", &TriggerComponent::SoundVarValue3);
    registration.Member<VariableKind::Bool>("DoSetVar1", &TriggerComponent::DoSetVar1);
    registration.Member<VariableKind::Bool>("DoSetVar2", &TriggerComponent::DoSetVar2);
    registration.Member<VariableKind::Bool>("DoSetVar3", &TriggerComponent::DoSetVar3);
    registration.Member<VariableKind::Bool>("DoPlaySound", &TriggerComponent::DoPlaySound);
    registration.Member<VariableKind::Bool>("DoStopSound", &TriggerComponent::DoStopSound);
    registration.Member<VariableKind::Bool>("DoStopAllSounds", &TriggerComponent::DoStopAllSounds);
    registration.Member<VariableKind::Bool>("DoUpdateSound", &TriggerComponent::DoUpdateSound);
    registration.Member<VariableKind::String>("SoundVar1", &TriggerComponent::SoundVar1);
    registration.Member<VariableKind::String>("SoundVar2", &TriggerComponent::SoundVar2);
    registration.Member<VariableKind::String>("SoundVar3", &TriggerComponent::SoundVar3);
    registration.Member<VariableKind::String>("PlayEvent", &TriggerComponent::PlayEvent);
    registration.Member<VariableKind::String>("StopEvent", &TriggerComponent::StopEvent);
    registration.Member<VariableKind::String>("UpdateEvent", &TriggerComponent::UpdateEvent);
}

} // namespace KestrinEngine
