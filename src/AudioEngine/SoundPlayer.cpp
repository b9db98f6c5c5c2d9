// SoundPlayer: the level's music and the wind ramp.
#include "AudioEngine/SoundPlayer.h"

#include "AudioEngine/SoundEmitter.h"
#include "Core/EventListener.h"
#include "Core/GameObject.h"

namespace KestrinEngine {

SoundPlayer::SoundPlayer(GameObject* owner)
    : Component(owner)
{
    if (owner_)
        owner_->AddComponent<Events::EventListener<Events::Awake>>()->Connect(this, &SoundPlayer::Awake);
}

SoundPlayer::~SoundPlayer()
{
    Events::DisconnectFrom<Events::LogicUpdate>(space_, this);
    Events::DisconnectFrom<Events::Awake>(owner_, this);
}

void SoundPlayer::Awake(const Events::Awake*)
{
    if (space_)
        space_->AddComponent<Events::EventListener<Events::LogicUpdate>>()->Connect(this, &SoundPlayer::OnLogicUpdate);
}

void SoundPlayer::OnLogicUpdate(const Events::LogicUpdate* event)
{
    SoundEmitter* emitter = owner_ ? owner_->GetComponent<SoundEmitter>() : nullptr;
    if (!event || !emitter)
        return;
    if (!musicStarted_) {
        emitter->StopAllSoundEventsFadeOut();
        const std::string spaceName = space_ ? space_->GetName() : std::string();
        if (spaceName == "Underworld")
            emitter->PlaySoundEvent("UnderworldLoaded");
        else if (spaceName == "Main Menu")
            emitter->PlaySoundEvent("MainMenuLoad");
        musicStarted_ = true;
    }
    windTime_ += static_cast<float>(event->DeltaTime);
    if (windTime_ <= kWindRampSeconds) {
        emitter->SetGlobalVariable("Wind", windTime_ * 10.0f);
        emitter->UpdateSoundEvent("MainMenuLoad");
    }
}

void SoundPlayer::Register(ComponentRegistration<SoundPlayer>& registration) { registration.Requires("SoundEmitter"); }

} // namespace KestrinEngine
