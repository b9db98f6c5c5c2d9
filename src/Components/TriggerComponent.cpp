// TriggerComponent.
#include "Components/TriggerComponent.h"

#include "AudioEngine/SoundEmitter.h"
#include "Components/GameplayContacts.h"
#include "Components/ObjectOutline.h"
#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Core/Messages.h"
#include "Graphics/DrawEvents.h"

namespace KestrinEngine {

// Connects its handlers at construction and lets one player contact run the whole effect, ending
// with the deletion of the owner. The flags choose the sound actions, and the strings and values
// beside them supply the arguments. Register lists those settings, and CopyFrom relies on that
// list. The destructor takes both connections back, so no listener is left calling a destroyed
// component.
TriggerComponent::TriggerComponent(GameObject* owner) : Component(owner)
{
    if (owner_)
        owner_->AddComponent<Events::EventListener<Events::CollisionStarted>>()
            ->Connect<&TriggerComponent::OnCollisionStarted>(this);
    // Without a space there is no outline, but the contact handler above still works.
    if (space_)
        space_->AddComponent<Events::EventListener<Events::EditorDraw>>()->Connect<&TriggerComponent::OnEditorDraw>(
            this);
}

TriggerComponent::~TriggerComponent()
{
    Events::DisconnectFrom<Events::CollisionStarted>(owner_, this);
    Events::DisconnectFrom<Events::EditorDraw>(space_, this);
}

void TriggerComponent::OnCollisionStarted(const Events::CollisionStarted* event)
{
    GameObject* player = OtherObjectOf(owner_, event->Owner, event->CollidedWith);
    // Any other object leaves the trigger untouched and ready for a later contact.
    if (!IsPlayerObject(player))
        return;
    // Worked out before the emitter is looked up, so that a trigger with no sound action raises no
    // warning when its owner has no SoundEmitter.
    const bool anySound =
        DoSetVar1 || DoSetVar2 || DoSetVar3 || DoPlaySound || DoStopSound || DoStopAllSounds || DoUpdateSound;
    // The order matters when several flags are set: the variables are set before the play request,
    // and the stop requests follow it. With DoPlaySound and DoStopAllSounds both set, the fade-out
    // of all events is requested after PlayEvent.
    if (SoundEmitter* emitter = owner_->GetComponent<SoundEmitter>()) {
        if (DoSetVar1)
            emitter->SetGlobalVariable(SoundVar1, SoundVarValue1);
        if (DoSetVar2)
            emitter->SetGlobalVariable(SoundVar2, SoundVarValue2);
        if (DoSetVar3)
            emitter->SetGlobalVariable(SoundVar3, SoundVarValue3);
        if (DoPlaySound)
            emitter->PlaySoundEvent(PlayEvent);
        if (DoStopSound)
            emitter->StopSoundEventFadeOut(StopEvent);
        if (DoStopAllSounds)
            emitter->StopAllSoundEventsFadeOut();
        if (DoUpdateSound)
            emitter->UpdateSoundEvent(UpdateEvent);
    } else if (anySound) {
        // Only the sound is skipped: the player is still told and the owner still deleted, so the
        // trigger is used up either way.
        LogMessage("Trigger \"" + owner_->GetName() + "\" has no SoundEmitter: its sound actions are skipped", Warning);
    }
    // Sent by hand while owner_ can still be named in the event, so that the player's listeners
    // hear of the end before the object goes.
    Events::SendEvent(player, Events::CollisionEnded{player, owner_});
    // Kept last, because this component belongs to the object being deleted; read no member after
    // it.
    owner_->Delete();
}

void TriggerComponent::OnEditorDraw(const Events::EditorDraw* event)
{
    ObjectOutline::Draw(*owner_, event->camera, glm::vec4(1.0f, 1.0f, 0.0f, 1.0f));
}

void TriggerComponent::CopyFrom(const TriggerComponent& other)
{
    // Copies what Register lists, so a new setting has to be registered there to reach a copy.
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
