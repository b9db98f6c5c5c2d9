// SoundPlayer: the level's music and the wind ramp.
#include "AudioEngine/SoundPlayer.h"

#include "AudioEngine/SoundEmitter.h"
#include "Core/GameObject.h"
#include "Core/SpaceSubscription.h"

namespace KestrinEngine {

namespace {

using UpdateSubscription = SpaceSubscription<Events::LogicUpdate>;

} // namespace

SoundPlayer::SoundPlayer(GameObject* owner) : Component(owner)
{
    UpdateSubscription::SubscribeAwake<&SoundPlayer::Awake>(this);
}

SoundPlayer::~SoundPlayer()
{
    UpdateSubscription::UnsubscribeFrom(space_, this);
}

void SoundPlayer::Awake(const Events::Awake*)
{
    UpdateSubscription::SubscribeTo<&SoundPlayer::OnLogicUpdate>(space_, this);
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

void SoundPlayer::Register(ComponentRegistration<SoundPlayer>& registration)
{
    registration.Requires("SoundEmitter");
}

} // namespace KestrinEngine
