// SoundPlayer: the level's music and the wind ramp.
#include "AudioEngine/SoundPlayer.h"

#include "AudioEngine/SoundEmitter.h"
#include "Core/GameObject.h"
#include "Core/SpaceSubscription.h"

namespace KestrinEngine {

namespace {

using UpdateSubscription = SpaceSubscription<Events::LogicUpdate>;

const SoundPlayer::Music noMusic;
const SoundPlayer::Music* installedMusic = &noMusic;

} // namespace

SoundPlayer::SoundPlayer(GameObject* owner) : Component(owner)
{
    UpdateSubscription::SubscribeAwake<&SoundPlayer::Awake>(this);
}

SoundPlayer::~SoundPlayer()
{
    UpdateSubscription::UnsubscribeFrom(space_, this);
}

void SoundPlayer::SetMusic(const Music& music)
{
    installedMusic = &music;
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
        for (const auto& [level, music] : installedMusic->levelMusic) {
            if (spaceName == level) {
                emitter->PlaySoundEvent(music);
                break;
            }
        }
        musicStarted_ = true;
    }
    windTime_ += static_cast<float>(event->DeltaTime);
    if (windTime_ <= kWindRampSeconds && !installedMusic->windVariable.empty()) {
        emitter->SetGlobalVariable(installedMusic->windVariable, windTime_ * 10.0f);
        emitter->UpdateSoundEvent(installedMusic->windMusic);
    }
}

void SoundPlayer::Register(ComponentRegistration<SoundPlayer>& registration)
{
    registration.Requires("SoundEmitter");
}

} // namespace KestrinEngine
